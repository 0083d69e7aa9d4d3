#pragma once
// How a navigation mesh is built: the agent it is made for and the voxel grid.
namespace engine {

struct NavMeshBuildSettings {
  // The agent the mesh is made for (metres, degrees).
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   // highest step walked up or down
  float agentMaxSlope = 45.0f;  // steepest walkable ground
  // Voxel grid. Smaller cells follow obstacles more closely and cost more to build.
  float cellSize = 0.25f;
  float cellHeight = 0.125f;
  int tileSize = 64;            // cells per tile side
  // Islands smaller than this (in cells) are dropped.
  int minRegionArea = 8 * 8;
  // Build tiles on this many threads (0: as many as the machine has, at most 4).
  int buildThreads = 0;
};

}  // namespace engine
