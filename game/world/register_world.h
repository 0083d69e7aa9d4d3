#pragma once

namespace borvek {

// Names and data-file fields of the world components (doors, vehicles, rovers), so content can use them.
// Safe to call more than once.
void RegisterWorldComponents();

}  // namespace borvek
