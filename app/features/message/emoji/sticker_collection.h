#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

struct StickerUpload {
    QString status;
    /// From 0 to 1.
    double progress = 0;

    bool operator==(const StickerUpload&) const = default;
};

/// The user's stickers as far as they have been loaded, in the server's order. It tells the user how changes went.
class StickerCollection : public AccountBound {
public:
    /// It outlives the picker, so that closing that ends no upload.
    static StickerCollection& instance();

    const State<QList<Json>>& stickers() const { return m_stickers; }
    /// None while nothing is being added.
    const State<std::optional<StickerUpload>>& upload() const { return m_upload; }

    /// The next page, or with `refresh` the first in place of all. Dropped while a page is on its way.
    Task<> load(bool refresh);
    Task<> add(QString picturePath);
    Task<> remove(Json sticker);

private:
    void resetForAccount() override { m_stickers.set({}); }
    void showProgress(qint64 sent, qint64 total);

    State<QList<Json>> m_stickers;
    State<std::optional<StickerUpload>> m_upload;
    int m_nextPage = 1;
    bool m_loading = false;
    bool m_hasMore = true;
};

} // namespace ondrel
