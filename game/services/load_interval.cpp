/*
 * Decides when the next load may start: the start and end calls move a flag, a failure count and
 * an earliest time, and ShouldStartLoad reads all three.
 */
#include "game/services/load_interval.h"

#include "engine/runtime/runtime.h"

namespace borvek {

LoadInterval::LoadInterval(std::function<double()> clock) : clock_(std::move(clock)) {}

float LoadInterval::Now() const {
  if (clock_) return static_cast<float>(clock_());
  engine::Runtime* runtime = engine::Runtime::Current();
  return runtime ? static_cast<float>(runtime->time().realtimeSinceStartup()) : 0.0f;
}

void LoadInterval::StartLoad() {
  m_IsAvailable = false;
  m_NeedDownload = false;
  // Counted at the start and zeroed by a successful load or a show, so the eleventh start in a row
  // without either makes it 11 and ShouldStartLoad stays false.
  ++m_FailedCount;
}

void LoadInterval::EndLoad(bool result) {
  m_IsAvailable = result;
  if (result) {
    m_FailedCount = 0;
    m_NeedDownload = false;
  } else {
    m_NextLoadTime = Now() + 30;
    m_NeedDownload = true;
  }
}

void LoadInterval::StartShow() {
  m_IsAvailable = false;
  m_FailedCount = 0;
}

void LoadInterval::EndShow(bool ok) {
  m_NeedDownload = true;
  if (ok) {
    m_LastClosedTime = Now();
    m_NextLoadTime = Now() + 5;
  } else {
    m_NextLoadTime = Now() + 10;
  }
}

bool LoadInterval::ShouldStartLoad() const {
  return m_NeedDownload && m_FailedCount <= FAILD_TRY_COUNT && Now() >= m_NextLoadTime;
}

}  // namespace borvek
