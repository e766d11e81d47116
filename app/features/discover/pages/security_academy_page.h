#pragma once

#include "core/common/task.h"
#include "services/moments/safety_school.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class ArticleList;
struct Article;
template <class Item>
class PagedList;

/// "安全学院": the service's safety articles, 10 a page, each unfolding on a tap. The first page shows at once from
/// this process's copy or the account's, and skeleton cards stand in while nothing is there yet.
class SecurityAcademyPage : public AppScaffold {
public:
    SecurityAcademyPage();

private:
    Task<QList<Article>> fetch(int page);
    Task<> showKept();
    void present();

    ArticleList* m_list;
    PagedList<Article>* m_rows;
    QWidget* m_skeleton;
    bool m_loading = true;
};

} // namespace ondrel
