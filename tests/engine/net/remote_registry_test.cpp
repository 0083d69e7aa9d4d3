// Registering remote calls: names are told apart by their 32-bit hash, so two names that share
// one must stop the program rather than route one call to the other.
#include <gtest/gtest.h>

#include "engine/net/fnv.h"
#include "engine/net/net_component.h"

namespace engine::test {
namespace {

class Calls : public NetComponent {
 public:
  void First() {}
  void Second() {}
  void Register(const std::string& first, const std::string& second) {
    RegisterCommand(first, &Calls::First);
    RegisterClientCall(second, &Calls::Second);
  }
};

TEST(RemoteRegistry, TwoNamesOnOneHashStopNamingBoth) {
  // Known FNV-1a collisions.
  ASSERT_EQ(Fnv1a32("costarring"), Fnv1a32("liquid"));
  ASSERT_EQ(Fnv1a32("declinate"), Fnv1a32("macallums"));
  EXPECT_DEATH(Calls().Register("costarring", "liquid"),
               "remote calls 'costarring' and 'liquid' have the same name hash");
  EXPECT_DEATH(Calls().Register("declinate", "macallums"), "'declinate' and 'macallums'");
  // Two hashes that differ but travel alike would be just as confused on arrival.
  ASSERT_NE(Fnv1a32("Cmd526"), Fnv1a32("Cmd582"));
  ASSERT_EQ(WireHash(Fnv1a32("Cmd526")), WireHash(Fnv1a32("Cmd582")));
  EXPECT_DEATH(Calls().Register("Cmd526", "Cmd582"), "'Cmd526' and 'Cmd582'");
}

TEST(RemoteRegistry, DistinctNamesAndTheSameNameAgainAreKept) {
  Calls calls;
  calls.Register("CmdFirst", "RpcSecond");
  EXPECT_EQ(calls.RemoteName(Fnv1a32("CmdFirst")), "CmdFirst");
  EXPECT_EQ(calls.RemoteName(Fnv1a32("RpcSecond")), "RpcSecond");
  calls.Register("CmdFirst", "RpcSecond");  // a class below may register a name again
  EXPECT_EQ(calls.RemoteName(Fnv1a32("CmdFirst")), "CmdFirst");
}

}  // namespace
}  // namespace engine::test
