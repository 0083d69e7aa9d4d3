#pragma once
// Load-and-show throttle of one ad kind: after a failed load the next waits 30 s, after a show
// 5 s (10 s when the show failed), and more than ten failures in a row stop the loading.
#include <functional>

namespace borvek {

class LoadInterval {
 public:
  static constexpr int FAILD_TRY_COUNT = 10;

  // Real time in seconds; the default reads the current runtime's clock.
  explicit LoadInterval(std::function<double()> clock = {});

  int m_FailedCount = 0;
  bool m_IsAvailable = false;
  float m_NextLoadTime = 0;
  bool m_NeedDownload = true;
  float m_LastClosedTime = -9999;

  void StartLoad();
  void EndLoad(bool result);
  void StartShow();
  void EndShow(bool ok);
  bool ShouldStartLoad() const;
  bool IsTooManyError() const { return m_FailedCount > FAILD_TRY_COUNT; }

 private:
  float Now() const;
  std::function<double()> clock_;
};

}  // namespace borvek
