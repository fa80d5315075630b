/*
 * Runs the log-in and sign-up pages and the cloud requests behind them. A button takes the typed
 * fields, starts a request and shows the sync overlay; the answer arrives in a callback that
 * switches pages or shows an error. A successful log-in goes on to DataChecking, which ends on the
 * logged-in page or hands over to the data comparison pop-up. All waiting work carries the value
 * request_ had when it began, and drops out when that no longer matches. Passwords are cleared
 * from the fields on each answer and when the pop-up is disabled.
 */
#include "ui/LoginPop.h"

#include "meta/CloudAccountManager.h"
#include "services/ServiceHub.h"
#include "ui/AccountPop.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(LoginPop, PopUp)
    .Method("LoginBtnClick", &LoginPop::LoginBtnClick)
    .Method("SigninBtnClick", &LoginPop::SigninBtnClick)
    .Method("SigninNoticeBtnClick", &LoginPop::SigninNoticeBtnClick)
    .Method("SigninPageBtnClick", &LoginPop::SigninPageBtnClick)
    .Method("LoginPageBtnClick", &LoginPop::LoginPageBtnClick)
    .Method("CloseLoginErr", &LoginPop::CloseLoginErr)
    .Method("CloseSignErr", &LoginPop::CloseSignErr)
    .Method("LocalToDBBtnClick", &LoginPop::LocalToDBBtnClick)
    .Method("DBToLocalBtnClick", &LoginPop::DBToLocalBtnClick)
    .Method("GuestPlay", &LoginPop::GuestPlay)
    .Method("PasswordResetBtnClick", &LoginPop::PasswordResetBtnClick)
    .Method("ClosePopUp", &LoginPop::ClosePopUp);

using AccountPops::SetActive;

namespace {
std::string FieldText(const eng::Ref<eng::TextField>& f) { return f ? f->GetText() : std::string(); }
void ClearField(const eng::Ref<eng::TextField>& f) {
    if (f) f->Clear();
}
// clear only sets the length to zero, so the characters are overwritten first.
void Wipe(std::string& s) {
    for (char& c : s) c = '\0';
    s.clear();
}
// Any failure other than a cancel is logged as "refused", including a fault.
const char* KindOf(svc::Outcome o) { return o == svc::Outcome::Cancelled ? "cancelled" : "refused"; }
}  // namespace

void LoginPop::Fields(eng::FieldVisitor& v) {
    v("uiLoginEmail", uiLoginEmail);
    v("uiLoginPass", uiLoginPass);
    v("uiSigninEmail", uiSigninEmail);
    v("uiSigninPass", uiSigninPass);
    v("objLoginPage", objLoginPage);
    v("objSigninPage", objSigninPage);
    v("objSignCheckPage", objSignCheckPage);
    v("objLoginCheckPage", objLoginCheckPage);
    v("objSignNotice", objSignNotice);
    v("objSync", objSync);
    v("uiEmailAddress", uiEmailAddress);
    v("uiLoginEmailAddress", uiLoginEmailAddress);
    v("objLoginErr", objLoginErr);
    v("objSignErr", objSignErr);
    v("signInText", signInText);
    v("LocalText1", LocalText1);
    v("signNotice", signNotice);
    v("LocalText2", LocalText2);
}

// Each showing starts on the log-in page, whatever page, overlay or error panel the last one ended
// on.
void LoginPop::OnEnable() {
    SetActive(objLoginPage, true);
    for (auto* o : {&objSigninPage, &objSignCheckPage, &objLoginCheckPage, &objSignNotice, &objSync, &objLoginErr, &objSignErr})
        SetActive(*o, false);
}

void LoginPop::OnDisable() {
    ForgetPasswords();
    // A request still under way is not this showing's any more.
    ++request_;
    // The busy flags are released here because an outdated answer returns before it would reset
    // them; otherwise the buttons would stay dead on the next showing.
    IsLoging = false;
    IsSigning = false;
}

// Clears the member copy and both password fields; the e-mail fields are kept.
void LoginPop::ForgetPasswords() {
    Wipe(pass);
    ClearField(uiLoginPass);
    ClearField(uiSigninPass);
}

void LoginPop::EnterPopUp() {
    eng::log::Info("login pop-up open");
    GameUIArt::SetText(signInText.get(), ShellText::UITextLines(LocalText1));
    GameUIArt::SetText(signNotice.get(), ShellText::UITextLines(LocalText2));
}

// Starts one log-in at a time. IsLoging stays set through the data comparison after a successful
// answer, so further presses are ignored until DataChecking ends, the request fails or the pop-up
// is disabled.
void LoginPop::LoginBtnClick() {
    if (IsLoging) return;
    CloudAccountManager* m = CloudAccountManager::instance;
    email = FieldText(uiLoginEmail);
    pass = FieldText(uiLoginPass);
    if (!m || !m->Ready()) {
        eng::log::Error("cloud: log-in refused; the cloud is not ready");
        ForgetPasswords();
        SetActive(objLoginErr, true);
        // No request was started, so the current number is passed on unchanged; the error panel
        // still closes after its delay.
        StartRoutine(CloseLater(true, request_));
        return;
    }
    SetActive(objSync, true);
    IsLoging = true;
    // If this request is number 5 and the pop-up is then disabled, request_ becomes 6 and the late
    // answer, still holding 5, is ignored.
    const std::uint64_t request = ++request_;
    // The callback may outlive the pop-up, so it holds an engine reference and checks it instead
    // of using a raw this.
    eng::Ref<LoginPop> self(this);
    std::string password = std::move(pass);
    // Moving a short string may copy its characters and leave the source as it was, so the member
    // is wiped too.
    Wipe(pass);
    svc::ServiceHub::Of(world()).cloud().SignIn(email, password, [self, request](const svc::Result<svc::CloudUser>& r) {
        LoginPop* p = self.get();
        if (!p) return;
        p->ForgetPasswords();
        if (request != p->request_) {
            eng::log::Info("cloud: a log-in answered after its pop-up closed; ignored");
            return;
        }
        if (!r.ok()) {
            eng::log::Error("cloud: log-in {}", KindOf(r.outcome));
            SetActive(p->objSync, false);
            p->IsLoging = false;
            // Only a fault brings up the error panel; other failures just lift the overlay and let
            // the player try again.
            if (r.outcome == svc::Outcome::Faulted) {
                SetActive(p->objLoginErr, true);
                p->StartRoutine(p->CloseLater(true, request));
            }
            return;
        }
        eng::log::Debug("User signed in successfully: {}", svc::Mask(r.value.uid));
        GameUIArt::SetText(p->uiLoginEmailAddress.get(), p->email);
        // objSync is left out of this list on purpose of the flow: the overlay stays up until
        // DataChecking has its result.
        for (auto* o : {&p->objLoginPage, &p->objSigninPage, &p->objSignCheckPage, &p->objLoginCheckPage, &p->objSignNotice})
            SetActive(*o, false);
        if (CloudAccountManager* cm = CloudAccountManager::instance) {
            // The manager gets the user id and e-mail before DataChecking asks it to compare the
            // data.
            cm->SetClientUser(r.value.uid);
            cm->email = p->email;
        }
        p->StartRoutine(p->DataChecking());
    });
    Wipe(password);
}

// Starts the comparison and polls once a frame until IsCheckingData turns true, which this code
// takes as finished. Equal data, or no manager, leads to the logged-in page; differing data
// replaces this pop-up with the comparison one.
eng::Routine LoginPop::DataChecking() {
    const std::uint64_t request = request_;
    if (CloudAccountManager* m = CloudAccountManager::instance) m->DataCompare();
    // The comparison always ends (at most its time limit); a closed pop-up stops waiting.
    while (CloudAccountManager::instance && !CloudAccountManager::instance->IsCheckingData && request == request_)
        co_await eng::NextFrame();
    // The flag and overlay may belong to a later showing by now, so an outdated routine leaves
    // them alone.
    if (request != request_) co_return;
    IsLoging = false;
    SetActive(objSync, false);
    CloudAccountManager* m = CloudAccountManager::instance;
    if (!m || m->IsFirstDataSame) {
        SetActive(objLoginCheckPage, true);
        eng::log::Info("login: data the same; logged in");
        co_return;
    }
    eng::log::Info("login: local and cloud data differ");
    if (GlobalUI* ui = GlobalUI::instance.get()) {
        // Closed by kind, not from the top, since another pop-up may have opened above this one
        // during the wait.
        ui->ClosePopUpOf(EPopUpType::LoginPop);
        ui->OpenDataComparePop();
    }
}

// Follows the same steps as LoginBtnClick with its own busy flag and error panel, but shares
// request_. There is no comparison afterwards: the answer itself releases the flag and overlay.
void LoginPop::SigninBtnClick() {
    if (IsSigning) return;
    CloudAccountManager* m = CloudAccountManager::instance;
    email = FieldText(uiSigninEmail);
    pass = FieldText(uiSigninPass);
    if (!m || !m->Ready()) {
        eng::log::Error("cloud: sign-up refused; the cloud is not ready");
        ForgetPasswords();
        SetActive(objSignErr, true);
        StartRoutine(CloseLater(false, request_));
        return;
    }
    SetActive(objSync, true);
    IsSigning = true;
    const std::uint64_t request = ++request_;
    eng::Ref<LoginPop> self(this);
    std::string password = std::move(pass);
    Wipe(pass);
    svc::ServiceHub::Of(world()).cloud().CreateAccount(email, password, [self, request](const svc::Result<svc::CloudUser>& r) {
        LoginPop* p = self.get();
        if (!p) return;
        p->ForgetPasswords();
        if (request != p->request_) {
            eng::log::Info("cloud: a sign-up answered after its pop-up closed; ignored");
            return;
        }
        SetActive(p->objSync, false);
        p->IsSigning = false;
        if (!r.ok()) {
            eng::log::Error("cloud: sign-up {}", KindOf(r.outcome));
            if (r.outcome == svc::Outcome::Faulted) {
                SetActive(p->objSignErr, true);
                p->StartRoutine(p->CloseLater(false, request));
            }
            return;
        }
        eng::log::Debug("cloud: account signed up: {}", svc::Mask(r.value.uid));
        GameUIArt::SetText(p->uiEmailAddress.get(), p->email);
        // The new address is put into the log-in field, so the player need not type it again
        // there.
        if (p->uiLoginEmail) p->uiLoginEmail->SetText(p->email);
        SetActive(p->objSignCheckPage, true);
        for (auto* o : {&p->objLoginPage, &p->objSigninPage, &p->objLoginCheckPage, &p->objSignNotice}) SetActive(*o, false);
        if (CloudAccountManager* cm = CloudAccountManager::instance) {
            // The new user is registered with the manager first, then the first upload is started
            // for the same id.
            cm->NewUserSignin(r.value.uid, p->email);
            cm->FirstSyncDataToDB(r.value.uid);
        }
    });
    Wipe(password);
}

// Hides an error panel after its own delay. The number check keeps a timer from an earlier attempt
// from closing the panel of a later one.
eng::Routine LoginPop::CloseLater(bool loginPanel, std::uint64_t request) {
    co_await eng::Seconds(loginPanel ? loginErrSeconds : signErrSeconds);
    if (request != request_) co_return;
    if (loginPanel)
        CloseLoginErr();
    else
        CloseSignErr();
}

// The page buttons show one page and hide the others; the error panels are not touched and close
// by timer or by their own buttons.
void LoginPop::SigninNoticeBtnClick() {
    SetActive(objSignNotice, true);
    for (auto* o : {&objLoginPage, &objSigninPage, &objSignCheckPage, &objLoginCheckPage, &objSync}) SetActive(*o, false);
}

void LoginPop::SigninPageBtnClick() {
    SetActive(objSigninPage, true);
    for (auto* o : {&objLoginPage, &objSignCheckPage, &objLoginCheckPage, &objSignNotice, &objSync}) SetActive(*o, false);
}

void LoginPop::LoginPageBtnClick() {
    SetActive(objLoginPage, true);
    // The notice page too: back from it, it would stay over the log-in page.
    for (auto* o : {&objSigninPage, &objSignCheckPage, &objLoginCheckPage, &objSignNotice}) SetActive(*o, false);
}

void LoginPop::CloseLoginErr() { SetActive(objLoginErr, false); }
void LoginPop::CloseSignErr() { SetActive(objSignErr, false); }

void LoginPop::LocalToDBBtnClick() {
    AccountPops::SyncLocalToDB();
    ClosePopUp();
}

void LoginPop::DBToLocalBtnClick() {
    AccountPops::SyncDBToLocal();
    ClosePopUp();
}

// The sign-out check runs before closing, so guest play does not simply carry on with an earlier
// cloud session unchecked.
void LoginPop::GuestPlay() {
    if (CloudAccountManager* m = CloudAccountManager::instance) m->CheckSignOutFromCloud();
    ClosePopUp();
}

void LoginPop::PasswordResetBtnClick() {
    // A press that arrives when this object is already inactive is dropped, so it neither closes
    // something else nor opens the reset pop-up.
    if (!object().ActiveSelf()) return;
    // This pop-up closes before the next opens, so the reset pop-up does not stack on top of it.
    ClosePopUp();
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::PasswordReset);
}

void LoginPop::ClosePopUp() { AccountPops::CloseTop(); }
