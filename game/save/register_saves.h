#pragma once

namespace borvek {

// Registers the save components for data files.
void RegisterSaveComponents();

}  // namespace borvek
