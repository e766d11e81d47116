#pragma once

#include "core/common/task.h"

namespace ondrel {

enum class DiagnosisStatus { Good, Weak, Offline };

struct DiagnosisResult {
    DiagnosisStatus status;
    /// The HTTP round trip, or the time until it failed.
    int latencyMs;
};

namespace NetworkDiagnosisService {

/// Tries name resolution, HTTP and the socket in turn. It never fails, and ends with `owner`.
Task<DiagnosisResult> runDiagnosis(const QObject* owner,
                                   std::function<void(double fraction, const QString& text)> onProgress);

} // namespace NetworkDiagnosisService

} // namespace ondrel
