/*
 * Makes a P-256 key and a self-signed certificate with OpenSSL and writes them as PEM files into a
 * fresh folder under /tmp. The constructor returns early when a checked step fails, which leaves
 * made_ false, and the destructor removes the folder whichever step was reached.
 */
#include "tests/engine/lobby/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace lobby_test {
namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

bool WritePem(const std::string& path, auto write) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  const bool ok = write(file) == 1;
  // fclose comes first so that the file is closed even after a failed write; its own result counts
  // because buffered data may fail only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

TestCertificate::TestCertificate() {
  char folder[] = "/tmp/borvek-lobby-tls-XXXXXX";
  if (!mkdtemp(folder)) return;
  folder_ = folder;
  certFile_ = folder_ + "/cert.pem";
  keyFile_ = folder_ + "/key.pem";

  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  Owned<X509, X509_free> cert(X509_new());
  if (!key || !cert) return;
  // The field counts from zero: 2 means version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -365L * 24 * 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  Owned<X509_EXTENSION, X509_EXTENSION_free> altName(
      X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"));
  if (!altName || X509_add_ext(cert.get(), altName.get(), -1) != 1) return;
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return;

  made_ = WritePem(certFile_, [&](std::FILE* f) { return PEM_write_X509(f, cert.get()); }) &&
             WritePem(keyFile_, [&](std::FILE* f) {
               // No cipher is given, so the key is written unencrypted and loads without a
               // passphrase.
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
             });
}

TestCertificate::~TestCertificate() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

}  // namespace lobby_test
