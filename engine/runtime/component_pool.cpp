/*
 * Serves small blocks from chunks split by size class and leaves zero-byte and large requests to
 * the global heap. A freed block goes on its class's list and is handed out again before the chunk
 * is cut further. One mutex guards all classes.
 */
#include "engine/runtime/component_pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger blocks go to malloc
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  FreeBlock* free[kClasses + 1] = {};
  char* bump[kClasses + 1] = {};
  std::size_t left[kClasses + 1] = {};
  // Chunks are kept for the life of the process, like the heap itself.
};

Pools& Get() {
  static Pools* pools = new Pools();
  return *pools;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  // Rounds up to the class: 40 bytes gives (40 + 15) / 16 = 3, a 48-byte block.
  std::size_t c = (bytes + kGranule - 1) / kGranule;
  std::size_t size = c * kGranule;
  Pools& p = Get();
  std::lock_guard lock(p.mutex);
  if (FreeBlock* b = p.free[c]) {
    p.free[c] = b->next;
    return b;
  }
  if (p.left[c] < size) {
    p.bump[c] = static_cast<char*>(::operator new(kChunkBytes));
    p.left[c] = kChunkBytes;
  }
  void* out = p.bump[c];
  p.bump[c] += size;
  p.left[c] -= size;
  return out;
}

// The size must match the allocation: it alone picks heap or pool, and the class.
void PoolFree(void* ptr, std::size_t bytes) {
  if (!ptr) return;
  if (bytes == 0 || bytes > kLargest) {
    ::operator delete(ptr);
    return;
  }
  std::size_t c = (bytes + kGranule - 1) / kGranule;
  Pools& p = Get();
  std::lock_guard lock(p.mutex);
  auto* b = static_cast<FreeBlock*>(ptr);
  b->next = p.free[c];
  p.free[c] = b;
}

}  // namespace engine::detail
