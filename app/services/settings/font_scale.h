#pragma once

#include <QString>

#include <optional>

/// How this device keeps the text scale between starts.
namespace ondrel::FontScale {

inline constexpr char storageKey[] = "font_size_scale";

/// The stored form: the shortest text that reads back as the factor, always with a digit after the point ("1.0").
QString textOf(double scale);
/// A missing entry, or one that is no finite number, is 1.0; any other number holds as it is.
double parse(const std::optional<QString>& stored);
/// Runs on by itself, whoever asked for it; a failed write leaves the value stored before for the next start.
void save(double scale);

} // namespace ondrel::FontScale
