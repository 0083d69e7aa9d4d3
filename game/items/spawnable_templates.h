#pragma once
// Makes a template one that the running match (and the next one) may spawn on every copy.
namespace engine {
class GameObject;
}

namespace borvek {

// Listed in the scene's GameNetwork for the next start, and known to a running session now.
// Without a GameNetwork (a scene that never plays online) nothing happens.
void MakeSpawnable(engine::GameObject& original);

}  // namespace borvek
