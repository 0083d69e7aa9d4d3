#pragma once

namespace borvek {

// Gives the settings and start-up services the player manager's playing character, its look
// and its damage road.
void InstallPlayerServiceLinks();

}  // namespace borvek
