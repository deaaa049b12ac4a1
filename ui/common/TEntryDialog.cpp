#include "TEntryDialog.h"

#include "ErrorBox.h"
#include "TAnnouncer.h"
#include "TCanvas.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 380;

} // namespace

TEntryDialog::TEntryDialog(QWidget *parent, const QString &title, const QString &prompt, TCheck check)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
    , Prompt(new QLabel(prompt, this))
    , Field(new QLineEdit(this))
    , Message(new QLabel(this))
    , Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    , Speech(TAnnouncer::Of(parent, this))
    , check_(std::move(check))
{
    setWindowTitle(title);
    setFont(DefaultFont());
    setModal(true);
    Prompt->setWordWrap(true);
    Prompt->setBuddy(Field);
    Message->setObjectName(QStringLiteral("EntryMessage"));
    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    // Room for two lines from the start, so that the dialog does not jump
    // when a longer message appears while the user types.
    Message->setMinimumHeight(2 * Message->fontMetrics().lineSpacing());
    Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addWidget(Field);
    layout->addWidget(Message);
    layout->addWidget(Buttons);
    setFixedWidth(DialogWidth);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Field, &QLineEdit::textChanged, this, Guarded([this] { Judge(); }));
    Judge();
}

void TEntryDialog::SetText(const QString &text)
{
    Field->setText(text);
    Field->selectAll();
    // Setting the text the field already holds emits nothing.
    Judge();
}

QString TEntryDialog::Text() const
{
    return Field->text();
}

QPushButton *TEntryDialog::OkButton() const
{
    return Buttons->button(QDialogButtonBox::Ok);
}

void TEntryDialog::Judge()
{
    const TEntryVerdict verdict = check_(Field->text());
    // The first verdict is read with the field when the dialog opens; a
    // later one is spoken only when it says something new.
    if (Message->text() != verdict.Message && isVisible())
        Speech->AnnounceInstead(verdict.Message);
    Message->setText(verdict.Message);
    OkButton()->setEnabled(verdict.Valid);
    // A screen reader reads the verdict with the field.
    Field->setAccessibleDescription(verdict.Message);
    QAccessibleEvent changed(Message, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
