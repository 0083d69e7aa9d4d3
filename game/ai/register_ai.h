#pragma once

namespace borvek {

// Names and data-file fields of the AI components (brains, agents, spawners).
// Safe to call more than once.
void RegisterAIComponents();

}  // namespace borvek
