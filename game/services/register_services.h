#pragma once

namespace borvek {

// Data-file names and fields of the ads, store, settings and start-up components.
void RegisterServiceComponents();

}  // namespace borvek
