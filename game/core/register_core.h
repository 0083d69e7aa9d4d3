#pragma once

namespace borvek {

// Data-file names and fields of the session components.
void RegisterCoreComponents();

}  // namespace borvek
