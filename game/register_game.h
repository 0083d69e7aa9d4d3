#pragma once

namespace borvek {

// Every game component under its data-file name (and the engine's).
void RegisterGameComponents();

}  // namespace borvek
