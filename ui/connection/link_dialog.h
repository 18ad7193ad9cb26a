#pragma once

// What the three link dialogs share as windows: FormShow runs when the
// dialog is shown, FormCloseQuery decides every way of closing it (the close
// box, Escape, a Cancel that rejects), the designed texts follow the
// language, and a close that was put off while a job ran happens later
// without asking again.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/common/designed_text.h"

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>

// A modal dialog that receives result messages under its own handle, so
// that its message boxes belong to it and its requests report to it.
class SinkDialog : public QDialog, public ResultSink
{
    Q_OBJECT

public:
    explicit SinkDialog(QWidget *parent = nullptr) : QDialog(parent) {}
};

template <class Base>
class LinkDialog : public Base, public TranslatableComponent
{
public:
    explicit LinkDialog(QWidget *parent = nullptr) : Base(parent) {}

    // Escape reaches the dialog here, bypassing closeEvent.
    void reject() override
    {
        if (FormCloseQuery())
            Base::reject();
    }

    void retranslateComponent() override { retranslateDesignedTexts(this); }

protected:
    virtual void FormShow() = 0;
    // False refuses the close.
    virtual bool FormCloseQuery() = 0;

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        Base::closeEvent(event);
    }

    // The close was granted when it was put off.
    void closeGranted() { Base::done(QDialog::Accepted); }
};
