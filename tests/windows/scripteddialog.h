// A dialog of the test's own template that runs a script on its window once it is initialised,
// then ends: what a desktop test does inside a real modal run.
#pragma once

#include "framework/windowing/dialog.h"

#include <functional>
#include <utility>

class ScriptedDialog : public CDialog {
public:
    ScriptedDialog(UINT templateId, std::function<void(CDialog&)> script)
        : CDialog(templateId), m_script(std::move(script)) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_script(*this);
        EndDialog(IDOK);
        return TRUE;
    }

private:
    std::function<void(CDialog&)> m_script;
};
