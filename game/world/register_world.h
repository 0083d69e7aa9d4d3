#pragma once

namespace borvek {

// Names and data-file fields of the world components (doors), so content can use them.
// Safe to call more than once.
void RegisterWorldComponents();

}  // namespace borvek
