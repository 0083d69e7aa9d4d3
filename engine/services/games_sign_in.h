#pragma once
// Stand-in for the platform's games sign-in: a local user that signs in, or fails, as
// configured. Per runtime.
#include <functional>
#include <string>

namespace engine {

class Runtime;

struct SignInConfig {
  bool succeeds = true;
  std::string userName;  // empty: the login name of this machine, else "Player"
};

class GamesSignIn {
 public:
  static GamesSignIn& Of(Runtime& runtime);

  void Configure(SignInConfig config) { config_ = std::move(config); }
  // Calls back with the outcome (at once: the stand-in asks nobody).
  void Authenticate(Runtime& runtime, std::function<void(bool)> done);
  void SignOut(Runtime& runtime);
  bool authenticated() const { return authenticated_; }
  const std::string& userName() const { return userName_; }

 private:
  SignInConfig config_;
  bool authenticated_ = false;
  std::string userName_;
};

}  // namespace engine
