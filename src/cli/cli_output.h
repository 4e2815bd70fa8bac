#pragma once

#include <string>

#include "platform/diagnostics.h"

namespace tintwell::cli {

// Reports a failure on standard error: the message key alone on the first line, then its
// English text after the name of the file it concerns, then the decoder's lines. Answers the
// exit code.
int reportFailure(const std::string& file, const platform::Diagnostics& diagnostics);

// Reports a failed write the way the editor explains it, by the destination's message key.
int reportWriteFailure(const std::string& out);

}  // namespace tintwell::cli
