#pragma once
// An agent that walks its object along paths of the runtime's navigation mesh.
//
// SetDestination plans a path at once (when the mesh is still being built the request waits,
// with pathPending set). Every frame the navigation system moves the agent along its path,
// steering around other agents, and puts the object at the agent's position. Code that moves
// the object moves the agent with it (onto the nearest point of the mesh).
#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace engine {

class NavigationSystem;
struct NavAgentState;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;
  NavMeshAgent(const NavMeshAgent& other);
  NavMeshAgent& operator=(const NavMeshAgent& other);

  float speed = 3.5f;            // top speed, m/s
  float acceleration = 8;        // m/s², speeding up and braking
  float angularSpeed = 120;      // degrees per second when turning the object
  float stoppingDistance = 0;    // the agent stops this close to the end of its path
  float radius = 0.5f;           // for keeping apart from other agents
  float height = 2;
  float baseOffset = 0;          // the object stands this far above the mesh
  // 0 is the most important, 99 the least: an agent steers only around agents at least as
  // important as itself, and is pushed aside by them.
  int avoidancePriority = 50;
  bool autoBraking = true;       // slow down before the end of the path
  bool updatePosition = true;    // the object follows the agent
  bool updateRotation = true;    // the object turns to where the agent goes
  bool isStopped = false;        // keep the path but do not move along it

  // Plans a path to `target`. True when a path was found (complete or partial) or, while the
  // mesh is being built, when the request was taken. The same destination again is not
  // planned again.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  // Puts the agent (and its object) on the mesh point nearest `position`, dropping its path.
  bool Warp(const Vector3& position);
  void ResetPath();

  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  Vector3 pathEndPosition() const;
  // Along the path to its end; infinity while a path is pending, 0 without one.
  float remainingDistance() const;
  Vector3 velocity() const;
  Vector3 nextPosition() const;  // where the agent is on the mesh
  bool isOnNavMesh() const;
  // The corners of the current path from the agent's position to its end.
  std::vector<Vector3> pathCorners() const;
  // How many path searches this agent has run.
  int pathQueryCount() const;

  void OnEnable() override;

 private:
  friend class NavigationSystem;
  NavAgentState& state() const;
  NavigationSystem* system() const;

  Transient<std::unique_ptr<NavAgentState>> state_;
};

}  // namespace engine
