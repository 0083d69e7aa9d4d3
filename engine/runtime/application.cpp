/*
 * Works out folders and language from the environment at construction and opens web addresses on
 * request. Setters can replace the folders and language later, and an installed opener takes over
 * from the built-in one.
 */
#include "engine/runtime/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/runtime/log.h"

#ifndef BORVEK_DEFAULT_CONTENT_DIR
#define BORVEK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

Application::Application()
    : dataFolder_(DefaultDataFolder()), systemLanguage_(LanguageFromEnvironment()) {
  const char* content = std::getenv("BORVEK_CONTENT_DIR");
  // A variable that is set but empty counts as unset.
  contentFolder_ = content && *content ? content : BORVEK_DEFAULT_CONTENT_DIR;
}

std::string Application::DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/borvek";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/borvek";
}

std::string Application::LanguageFromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v(value);
    // These locales name no language, so the search goes on to the next variable.
    if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) continue;
    // "pt_BR.UTF-8" is cut at the underscore and gives "pt".
    std::string code = v.substr(0, v.find_first_of("_.:@"));
    if (code.size() >= 2) return code.substr(0, 2);
  }
  return "en";
}

void Application::OpenURL(const std::string& url) {
  if (opener_) {
    opener_(url);
    return;
  }
  LogInfo("Opening " + url);
  // Only web addresses reach the desktop opener, as one argument, never through a shell.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
  if (access("/usr/bin/xdg-open", X_OK) != 0) return;
  // The first child exits at once, so the wait is short, and the grandchild is left to be reaped
  // by the system rather than becoming a zombie here.
  pid_t pid = fork();
  if (pid == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execl("/usr/bin/xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    }
    // Also ends the grandchild if execl fails; _exit skips the exit handlers and buffers copied
    // from the game.
    _exit(0);
  }
  if (pid > 0) waitpid(pid, nullptr, 0);
}

}  // namespace engine
