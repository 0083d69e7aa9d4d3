#pragma once

namespace borvek {

// Names and data-file fields of the character components, so content can use them.
// Safe to call more than once.
void RegisterCharacterComponents();

}  // namespace borvek
