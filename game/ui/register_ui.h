#pragma once

namespace borvek {

// Data-file names and fields of the menus, pages and interface components.
void RegisterUiComponents();

}  // namespace borvek
