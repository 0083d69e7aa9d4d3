// HTTPS: the service with --cert/--key, the client on an https address.
#include "tests/engine/lobby/lobby_test_support.h"
#include "tests/engine/lobby/test_certificate.h"

namespace lobby_test {
namespace {

// The certificate and clock are fixture members, so they outlive the services a test body builds
// from Options(), and the PEM files stay on disk for the whole test.
class SecureLobbyTest : public ::testing::Test {
 protected:
  // The fatal assertion keeps the test body from running when the PEM files could not be made, so
  // that failure does not show up as a TLS one.
  void SetUp() override { ASSERT_TRUE(certificate.made()); }

  borvek::lobby::LobbyOptions Options() {
    borvek::lobby::LobbyOptions options = TestOptions(clock);
    options.certFile = certificate.certFile();
    options.keyFile = certificate.keyFile();
    return options;
  }

  TestCertificate certificate;
  ManualClock clock;
};

TEST_F(SecureLobbyTest, ClientTrustingTheCertificateTalksHttps) {
  borvek::lobby::LobbyService service(Options());
  ASSERT_TRUE(service.Start());
  const std::string url = "https://127.0.0.1:" + std::to_string(service.port());
  EXPECT_EQ(service.url().rfind("https://", 0), 0u);

  engine::LobbyClientOptions trusting;
  trusting.caFile = certificate.certFile();
  engine::LobbyClient client(url, trusting);
  bool created = false;
  client.CreateMatch("Secure", 4, true, "pw", "", 7777,
                     [&](bool success, const std::string& info, const engine::MatchInfo&) {
                       created = success;
                       EXPECT_TRUE(info.empty()) << info;
                     });
  std::vector<engine::MatchInfoSnapshot> listed;
  client.ListMatches(0, 50, "", [&](bool, const std::string&, const auto& list) { listed = list; });
  // The callbacks write into locals by reference, so the results are read only after Settle.
  Settle(client);
  EXPECT_TRUE(created);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0].isPrivate);

  // Without that trust the same service is refused, not silently accepted.
  engine::LobbyClient doubting(url);
  bool refused = false;
  std::string why;
  doubting.ListMatches(0, 50, "", [&](bool success, const std::string& info, const auto&) {
    refused = !success;
    why = info;
  });
  Settle(doubting);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(why.empty());

  // Plain HTTP to the HTTPS port gets no answer worth reading.
  engine::LobbyClientOptions quick;
  quick.answerTimeout = std::chrono::milliseconds(500);
  engine::LobbyClient plain("http://127.0.0.1:" + std::to_string(service.port()), quick);
  bool plainFailed = false;
  plain.ListMatches(0, 50, "", [&](bool success, const std::string&, const auto&) { plainFailed = !success; });
  Settle(plain);
  EXPECT_TRUE(plainFailed);
}

TEST_F(SecureLobbyTest, StartFailsWithoutAUsableCertificateAndKey) {
  struct Case {
    const char* label;
    std::string cert;
    std::string key;
  };
  // In the last row both files exist and hold valid PEM, but of the wrong kind, so checking that
  // the paths can be opened would not be enough to refuse it.
  const Case cases[] = {
      {"certificate file missing", "/nonexistent/cert.pem", certificate.keyFile()},
      {"key file missing", certificate.certFile(), "/nonexistent/key.pem"},
      {"certificate without a key", certificate.certFile(), ""},
      {"key without a certificate", "", certificate.keyFile()},
      {"files swapped", certificate.keyFile(), certificate.certFile()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    borvek::lobby::LobbyOptions options = Options();
    options.certFile = c.cert;
    options.keyFile = c.key;
    std::vector<std::string> lines;
    // The callback holds a reference to lines, which is declared before the service and therefore
    // destroyed after it.
    options.log = [&](std::string_view line) { lines.emplace_back(line); };
    borvek::lobby::LobbyService service(std::move(options));
    EXPECT_FALSE(service.Start());
    EXPECT_FALSE(service.running());
    // This must be fatal, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot start"), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace lobby_test
