/*
 * Plays the games sign-in locally: Authenticate settles the outcome from the configuration, and
 * the user lasts until SignOut or a failed attempt.
 */
#include "engine/services/games_sign_in.h"

#include <cstdlib>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {
RuntimeLocal<GamesSignIn> signIns;
}  // namespace

GamesSignIn& GamesSignIn::Of(Runtime& runtime) { return signIns.Get(runtime); }

void GamesSignIn::Authenticate(Runtime& runtime, std::function<void(bool)> done) {
  if (config_.succeeds) {
    std::string name = config_.userName;
    // The configured name wins, then a non-empty USER variable, then "Player".
    if (name.empty()) {
      const char* user = std::getenv("USER");
      name = user && *user ? user : "Player";
    }
    authenticated_ = true;
    userName_ = name;
    runtime.log().Info("Games sign-in: would ask the games service; signed in locally as " + name);
  } else {
    authenticated_ = false;
    userName_.clear();
    runtime.log().Info("Games sign-in: would ask the games service; sign-in failed");
  }
  // State is stored before the call, so the callback can already read authenticated() and
  // userName().
  if (done) done(authenticated_);
}

void GamesSignIn::SignOut(Runtime& runtime) {
  // Logged before the name is cleared below.
  if (authenticated_) runtime.log().Info("Games sign-in: signed out " + userName_);
  authenticated_ = false;
  userName_.clear();
}

}  // namespace engine
