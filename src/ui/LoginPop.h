// The log-in pop-up: log in, sign up (after a notice), the done pages, the
// error panels, guest play and the way to the password reset. A log-in
// ends with a comparison of cloud and local data: the same, its done page;
// different, this pop-up closes and the data-compare pop-up opens.
// Passwords live only for their request: emptied when its answer arrives
// and whenever the pop-up is hidden; nothing logs them.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/TextField.h"
#include "ui/PopUp.h"

class LoginPop : public PopUp {
    ENG_COMPONENT(LoginPop)
public:
    eng::Ref<eng::TextField> uiLoginEmail, uiLoginPass;
    eng::Ref<eng::TextField> uiSigninEmail, uiSigninPass;
    eng::Ref<eng::Object> objLoginPage, objSigninPage, objSignCheckPage, objLoginCheckPage, objSignNotice, objSync;
    std::string email, pass;
    eng::Ref<eng::Object> uiEmailAddress, uiLoginEmailAddress;
    bool IsLoging = false;
    bool IsSigning = false;
    eng::Ref<eng::Object> objLoginErr, objSignErr;
    eng::Ref<eng::Object> signInText;
    std::string LocalText1 = "AccountSignUpText";
    eng::Ref<eng::Object> signNotice;
    std::string LocalText2 = "AccountSignUpNotice";
    float loginErrSeconds = 2;
    float signErrSeconds = 8;

    void Fields(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void EnterPopUp() override;

    void LoginBtnClick();
    void SigninBtnClick();
    void SigninNoticeBtnClick();
    void SigninPageBtnClick();
    void LoginPageBtnClick();
    void CloseLoginErr();
    void CloseSignErr();
    void LocalToDBBtnClick();
    void DBToLocalBtnClick();
    void GuestPlay();
    void PasswordResetBtnClick();
    void ClosePopUp();

private:
    eng::Routine DataChecking();
    eng::Routine CloseLater(bool loginPanel, std::uint64_t request);
    void ForgetPasswords();
    // Each request is numbered; an answer that arrives after the pop-up was hidden is stale.
    std::uint64_t request_ = 0;
};
