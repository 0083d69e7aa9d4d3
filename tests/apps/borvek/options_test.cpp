// The game program's command line: every flag, and every way to get it wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "apps/borvek/options.h"

namespace borvek {
namespace {

// One long command line covers the flags that may stand together. The ways to start a match
// exclude one another, so --single, --join and --menu are parsed in calls of their own below.
TEST(ParseOptions, EachFlagSetsItsField) {
  const Options o = ParseOptions({"--scene", "demo", "--headless", "--frames", "12", "--seconds", "2.5", "--data-dir",
                                  "/tmp/d", "--host", "zombieland", "--online", "--port", "7001", "--lobby",
                                  "http://h:1", "--name", "Ann", "--password", "pw", "--verbose", "--input-script",
                                  "in.json"});
  ASSERT_EQ(o.error, "");
  EXPECT_EQ(o.scene, "demo");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  // Exact comparison works because 2.5 has an exact binary form.
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.host, "zombieland");
  EXPECT_TRUE(o.online);
  EXPECT_EQ(o.port, 7001);
  EXPECT_EQ(o.lobby, "http://h:1");
  EXPECT_EQ(o.name, "Ann");
  EXPECT_EQ(o.password, "pw");
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.inputScript, "in.json");

  EXPECT_EQ(ParseOptions({"--single", "zombieland"}).single, "zombieland");
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"-h"}).help);
  const Options join = ParseOptions({"--join", "10.0.0.5:7100"});
  EXPECT_EQ(join.join, "10.0.0.5");
  EXPECT_EQ(join.joinPort, 7100);
  const Options bare = ParseOptions({"--join", "somehost"});
  EXPECT_EQ(bare.join, "somehost");
  // A join without a port leaves joinPort unset, so the caller can tell it from a port that was
  // given.
  EXPECT_FALSE(bare.joinPort);
  EXPECT_EQ(ParseOptions({"--join", "h", "--spawn", "2"}).spawn, 2);
  EXPECT_FALSE(bare.spawn);
  EXPECT_TRUE(ParseOptions({"--headless", "--menu"}).menu);
}

// Each row holds a command line and a piece of the error it must produce. Since only a piece is
// compared, several rows leave out the end of the message.
TEST(ParseOptions, WrongCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // a part of the error
  };
  // The first rows make sure a following flag is not swallowed as a value: "--host --data-dir X"
  // must fail instead of hosting a world called "--data-dir". A single dash is different: "-3" is
  // taken as the value and then refused as a number. Numbers must also match to their last
  // character, so "12ab" and "1s" fail.
  const Case cases[] = {
      {{"--host", "--data-dir", "X"}, "--host needs a value"},
      {{"--data-dir", "--host", "w"}, "--data-dir needs a value"},
      {{"--password", "--verbose"}, "--password needs a value"},
      {{"--scene"}, "--scene needs a value"},
      {{"--join"}, "--join needs a value"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--seconds", "1s"}, "--seconds needs a number of seconds, not '1s'"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds"},
      {{"--port", "0"}, "--port needs a port number 1..65535, not '0'"},
      {{"--port", "70000"}, "--port needs a port number 1..65535"},
      {{"--port", "12ab"}, "--port needs a port number"},
      {{"--join", "host:0"}, "the port of 'host:0' must be 1..65535"},
      {{"--join", "host:x"}, "must be 1..65535"},
      {{"--join", ":7000"}, "--join needs an address"},
      {{"--join", "a:b:c"}, "'a:b:c' is not HOST or HOST:PORT"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"zombieland"}, "unknown option 'zombieland'"},
      {{"--single", "a", "--host", "b"}, "choose one of --single, --host, --join and --menu"},
      {{"--menu", "--join", "b"}, "choose one of --single, --host, --join and --menu"},
      {{"--online"}, "--online goes with --host WORLD"},
      {{"--join", "h", "--spawn", "-1"}, "--spawn needs a spawn point number 0, 1, ..., not '-1'"},
      {{"--join", "h", "--spawn", "first"}, "--spawn needs a spawn point number"},
      {{"--password", "a", "--password-file", "f"}, "choose one of --password and --password-file"},
      {{"--password-file", "/nonexistent/pw"}, "no password could be read from '/nonexistent/pw'"},
  };
  for (const Case& c : cases) {
    // The command line is joined into the trace, so a failing row can be recognised in the test
    // output.
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const Options o = ParseOptions(c.args);
    // An accepted command line fails here too, because no message is found in an empty error.
    EXPECT_NE(o.error.find(c.message), std::string::npos) << "error: " << o.error;
  }
}

// Checks the order of the sources: the flag or the file wins over the environment, which counts
// only when neither is given.
TEST(ParseOptions, ThePasswordComesFromTheFlagTheFileOrTheEnvironment) {
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("borvek_options_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "pw").string();
  // Only the first line counts, without its line end, so "from file\r\nsecond line\n" must give
  // "from file". The temporary stream closes at the end of the statement, so the text is written
  // before it is parsed.
  std::ofstream(file) << "from file\r\nsecond line\n";
  const std::string empty = (folder / "empty").string();
  std::ofstream(empty) << "";

  struct Case {
    std::vector<std::string> args;
    const char* environment;
    std::string password;
    bool error;
  };
  // In the last row an empty password file is an error even though the environment has a password:
  // there is no falling back. A null environment stands for a variable that is not set.
  const Case cases[] = {
      {{"--password", "flag"}, "env", "flag", false},
      {{"--password-file", file}, "env", "from file", false},
      {{}, "env", "env", false},
      {{}, nullptr, "", false},
      {{"--password-file", empty}, "env", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    const Options o = ParseOptions(c.args, c.environment);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
    // After an error the password has no promised value, so it is not compared.
    if (!c.error) {
      EXPECT_EQ(o.password, c.password);
    }
  }
  std::filesystem::remove_all(folder);
  EXPECT_NE(UsageText().find("--password-file FILE"), std::string::npos);
  EXPECT_NE(UsageText().find("BORVEK_PASSWORD"), std::string::npos);
}

}  // namespace
}  // namespace borvek
