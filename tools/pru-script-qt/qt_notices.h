// Keeps Qt's notices about the platform that it runs on off standard error, where a script's
// run shows its own faults only: the offscreen platform's "This plugin does not support ..."
// and the missing runtime folder of QStandardPaths. Debug and info messages are dropped too;
// every other warning, and every critical or fatal message, is written as Qt writes it.
#pragma once

namespace pru_script {

// Installs the filter for its lifetime.
class QtNoticeFilter {
 public:
  QtNoticeFilter();
  ~QtNoticeFilter();
  QtNoticeFilter(const QtNoticeFilter&) = delete;
  QtNoticeFilter& operator=(const QtNoticeFilter&) = delete;
};

}  // namespace pru_script
