#include "features/contacts/routes.h"

#include "features/contacts/contacts_page.h"

namespace ondrel {

RouteTable contactRoutes()
{
    return {
        // The tab's list column.
        {"/contacts", plainPage<ContactsPage>},
    };
}

} // namespace ondrel
