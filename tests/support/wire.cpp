/*
 * Compares a recorded request with an expected line and body as parsed values, not as raw text.
 */
#include "support/wire.h"

#include "core/common/path.h"
#include "support/test.h"

namespace ondrel::test {

void expectSent(const devserver::Request& sent, const QString& line, const char* body)
{
    // Everything after the first space is the address: "POST /a?b=1" gives "/a?b=1", split into
    // the path "/a" and the query b=1.
    const Path wanted = Path::parse(line.section(' ', 1));
    EXPECT_EQ(QString(sent.method + ' ' + sent.path), QString(line.section(' ', 0, 0) + ' ' + wanted.path()));
    EXPECT_EQ(sent.query.object(), wanted.query().object());
    if (body && *body) {
        const Json expected = Json::parse(body);
        EXPECT_TRUE(expected.isPresent()) << "the expected body is no JSON: " << body;
        EXPECT_EQ(sent.body, expected);
    } else {
        EXPECT_FALSE(sent.body.isPresent()) << "no body";
    }
}

} // namespace ondrel::test
