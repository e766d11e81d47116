#pragma once

#include "shared/kit/fields.h"
#include "shared/widgets/window/app_scaffold.h"

// What the sign-in, registration and reset screens are made of.

namespace ondrel::auth {

TextField* phoneField(const QString& hint = "请输入手机号");
TextField* codeField(const QString& hint = "请输入验证码");
TextField* passwordField(const QString& hint, int maxLength = 0);
TextField* inviteField();

/// Enter in any of the fields runs `submit`.
void submitOnEnter(std::initializer_list<TextField*> fields, const Action& submit);

/// The logo beside the name, or in a narrow window above it.
QWidget* brand(bool desktop);

/// A check box with a label that toggles it too.
Row tickRow(CheckBox* box, double textSize);

/// The tick by which the user accepts the terms, with the links to them.
class AgreementRow : public QWidget {
public:
    explicit AgreementRow(bool desktop);

    bool agreed() const { return m_box->isChecked(); }
    /// The toast for a form that was sent without the tick.
    const char* reminder() const { return m_desktop ? "请先同意服务协议与隐私政策" : "请勾选同意用户协议"; }

private:
    bool m_desktop;
    CheckBox* m_box = new CheckBox("我已阅读并同意", 16);
};

/// The desktop's frame: a card in the middle of a softly lit page.
class CardPage : public QWidget {
public:
    explicit CardPage(QSize cardSize);

protected:
    QWidget* card() const { return m_card; }
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_card = new QWidget;
    QPixmap m_backdrop;
};

/// The narrow frame: a scrolling column under the top wash.
class FormPage : public AppScaffold {
public:
    FormPage()
        : AppScaffold({.showTopBackground = true, .topBackgroundHeightFactor = 0.38, .extendBodyBehindAppBar = true})
    {}

protected:
    void setForm(const Column& form, QWidget* footer = nullptr);
};

/// The desktop page or the narrow one, by the window's width. The narrow one keeps what was typed meanwhile.
QWidget* byLayout(std::function<QWidget*()> desktop, std::function<QWidget*()> narrow);

} // namespace ondrel::auth
