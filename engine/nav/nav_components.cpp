/*
 * Ties the agent's tuning fields to the names that data uses for them; run-time state is not among
 * them.
 */
#include "engine/nav/nav_components.h"

#include "engine/data/fields.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

void RegisterNavComponents() {
  data::Register<NavMeshAgent>("NavMeshAgent", [](data::Fields<NavMeshAgent>& f) {
    // The strings are the names seen by data, so renaming a C++ member is harmless while changing
    // a string breaks data that uses it.
    f.Add("speed", &NavMeshAgent::speed);
    f.Add("acceleration", &NavMeshAgent::acceleration);
    f.Add("angularSpeed", &NavMeshAgent::angularSpeed);
    f.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.Add("radius", &NavMeshAgent::radius);
    f.Add("height", &NavMeshAgent::height);
    f.Add("baseOffset", &NavMeshAgent::baseOffset);
    f.Add("avoidancePriority", &NavMeshAgent::avoidancePriority);
    f.Add("autoBraking", &NavMeshAgent::autoBraking);
    f.Add("updatePosition", &NavMeshAgent::updatePosition);
    f.Add("updateRotation", &NavMeshAgent::updateRotation);
    f.Add("isStopped", &NavMeshAgent::isStopped);
  });
}

}  // namespace engine
