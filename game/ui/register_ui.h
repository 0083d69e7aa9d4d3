#pragma once

namespace borvek {

// Data-file names and fields of the menus, pages and interface components.
void RegisterUiComponents();
// The item screens' share of it.
void RegisterItemScreens();

}  // namespace borvek
