#pragma once

#include "shared/kit/fields.h"

namespace ondrel {

/// The field of a search page: a magnifier, the typed keyword and, while there is one, a cross that empties it and
/// leaves the caret there.
class KeywordField : public TextField {
public:
    explicit KeywordField(const QString& hint);
};

} // namespace ondrel
