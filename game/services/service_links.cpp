/*
 * Holds the process's one link table, created on first use.
 */
#include "game/services/service_links.h"

namespace borvek {

ServiceLinks& Links() {
  static ServiceLinks links;
  return links;
}

}  // namespace borvek
