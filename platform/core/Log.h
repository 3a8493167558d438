#pragma once
// Debug tracing and the one-line error reports of the runtime. Everything goes to stderr; tests can
// capture the lines to check that a failure was reported.

#include <functional>
#include <string>

namespace keyhole::log {

void debug(const std::string& line);  // shown only with KEYHOLE_DEBUG set in the environment
void warn(const std::string& line);   // always shown: something was refused or repaired
void error(const std::string& line);  // always shown: something failed

// Tests install a sink to see what was reported; pass {} to restore stderr.
void setSink(std::function<void(const std::string& level, const std::string& line)> sink);

}  // namespace keyhole::log
