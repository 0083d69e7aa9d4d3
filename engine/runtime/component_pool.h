#pragma once
// Components of one size come from shared chunks, so a hook list walks memory that is close
// together instead of jumping between scene objects. Like malloc, the pool is a process-wide
// allocator: it holds no game state.
#include <cstddef>
#include <memory>
#include <new>

namespace engine::detail {

void* PoolAllocate(std::size_t bytes);
void PoolFree(void* p, std::size_t bytes);

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const { return true; }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::detail
