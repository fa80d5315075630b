// The online-account pop-ups that the title and the main menu open: the
// account offer, the signed-in account, the password reset and the data
// comparison (outside the stack). The log-in pop-up has its own file.
#pragma once
#include <string>

#include "engine/ui/TextField.h"
#include "ui/PopUp.h"

class AccountPop : public PopUp {
    ENG_COMPONENT(AccountPop)
public:
    eng::Ref<eng::Object> uiMessage;
    std::string LocalText = "AccountMessage";
    void Fields(eng::FieldVisitor& v) override {
        v("uiMessage", uiMessage);
        v("LocalText", LocalText);
    }
    void EnterPopUp() override;
    void LoginBtnClick();
    void GuestBtnClick();
    void ClosePopUp();
};

// Shows the e-mail the cloud manager holds.
class AccountCheckPop : public PopUp {
    ENG_COMPONENT(AccountCheckPop)
public:
    eng::Ref<eng::Object> uiEmail;
    void Fields(eng::FieldVisitor& v) override { v("uiEmail", uiEmail); }
    void EnterPopUp() override;
    void ClosePopUp();
};

class PasswordResetPop : public PopUp {
    ENG_COMPONENT(PasswordResetPop)
public:
    eng::Ref<eng::Object> objSendForm, objCheckForm, objFailForm;
    eng::Ref<eng::TextField> uiResetEmail;
    std::string email;
    bool IsSending = false;  // a second tap while a request is under way does nothing
    void Fields(eng::FieldVisitor& v) override {
        v("objSendForm", objSendForm);
        v("objCheckForm", objCheckForm);
        v("objFailForm", objFailForm);
        v("uiResetEmail", uiResetEmail);
    }
    void EnterPopUp() override;
    void ResetEmailBtnClick();
    void ClosePopUp();

private:
    void ShowOnly(eng::Object* page);
};

// Outside the stack: cloud to local, local to cloud, or close without a
// choice; each ends the title's wait.
class DataComparePop : public eng::Component {
    ENG_COMPONENT(DataComparePop)
public:
    eng::Ref<eng::Object> objLoginNotice, objDBToLocalNotice, objLocalToDBNotice;
    void Fields(eng::FieldVisitor& v) override {
        v("objLoginNotice", objLoginNotice);
        v("objDBToLocalNotice", objDBToLocalNotice);
        v("objLocalToDBNotice", objLocalToDBNotice);
    }
    void OnEnable() override;
    void DBToLocal_N_BtnClick();
    void LocalToDB_N_BtnClick();
    void PrevToNoticeBtnClick();
    void DBToLocalBtnClick();
    void LocalToDBBtnClick();
    void ClosePopUp();
};

namespace AccountPops {
// Closes the top of the pop-up stack.
void CloseTop();
void SetActive(const eng::Ref<eng::Object>& o, bool on);
// The guarded sync directions the pop-ups offer.
void SyncDBToLocal();
void SyncLocalToDB();
}  // namespace AccountPops
