#pragma once
// A throw-away self-signed certificate for 127.0.0.1, valid from a year ago, written as PEM
// files into a temporary folder that goes away with the object.
#include <string>

namespace lobby_test {

class TestCertificate {
 public:
  TestCertificate();
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  bool made() const { return made_; }
  const std::string& certFile() const { return certFile_; }
  const std::string& keyFile() const { return keyFile_; }

 private:
  std::string folder_;
  std::string certFile_;
  std::string keyFile_;
  bool made_ = false;
};

}  // namespace lobby_test
