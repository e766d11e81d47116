#pragma once

#include "support/app_test.h"

namespace ondrel::test {

/// The pictures of `./dev shots`. Each test runs once in a wide and once in a narrow window, on the demonstration data:
///     TEST_P(Shots, Login) { launch(GetParam()); ASSERT_TRUE(sees("扫码登录")); shot("login"); }
class Shots : public AppTest, public testing::WithParamInterface<QSize> {
protected:
    Shots();

    /// Writes NAME-wide-dark.png and NAME-wide-light.png (or -narrow-) once the window has come to rest.
    void shot(const QString& name);
};

} // namespace ondrel::test
