#pragma once

namespace borvek {

// The item components under their data-file names.
void RegisterItemComponents();

}  // namespace borvek
