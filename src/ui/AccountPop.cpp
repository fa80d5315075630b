/*
 * Runs the account offer, the signed-in account page, the password reset and the cloud-or-local
 * data comparison. Button methods are registered by name, and the first three pop-ups close
 * through GlobalUI's stack, while the comparison closes through its own GlobalUI call. Account
 * state comes from the shared CloudAccountManager, which may be absent, so its users test the
 * pointer first. The reset page alone waits for a reply, held off from repeat taps by IsSending.
 */
#include "ui/AccountPop.h"

#include "meta/CloudAccountManager.h"
#include "services/ServiceHub.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(AccountPop, PopUp)
    .Method("LoginBtnClick", &AccountPop::LoginBtnClick)
    .Method("GuestBtnClick", &AccountPop::GuestBtnClick)
    .Method("ClosePopUp", &AccountPop::ClosePopUp);
ENG_REGISTER_COMPONENT(AccountCheckPop, PopUp).Method("ClosePopUp", &AccountCheckPop::ClosePopUp);
ENG_REGISTER_COMPONENT(PasswordResetPop, PopUp)
    .Method("ResetEmailBtnClick", &PasswordResetPop::ResetEmailBtnClick)
    .Method("ClosePopUp", &PasswordResetPop::ClosePopUp);
ENG_REGISTER_COMPONENT(DataComparePop, eng::Component)
    .Method("DBToLocal_N_BtnClick", &DataComparePop::DBToLocal_N_BtnClick)
    .Method("LocalToDB_N_BtnClick", &DataComparePop::LocalToDB_N_BtnClick)
    .Method("PrevToNoticeBtnClick", &DataComparePop::PrevToNoticeBtnClick)
    .Method("DBToLocalBtnClick", &DataComparePop::DBToLocalBtnClick)
    .Method("LocalToDBBtnClick", &DataComparePop::LocalToDBBtnClick)
    .Method("ClosePopUp", &DataComparePop::ClosePopUp);

namespace AccountPops {

void CloseTop() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}

// An unassigned or vanished object is skipped, so a layout may leave out a page without harm to
// its callers.
void SetActive(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->SetActive(on);
}

void SyncDBToLocal() {
    if (CloudAccountManager* m = CloudAccountManager::instance) m->FirstSyncDBToLocal();
}

void SyncLocalToDB() {
    CloudAccountManager* m = CloudAccountManager::instance;
    // Only the signed-in account's own record, never one left from a sign-out.
    if (!m || !m->IsLogin) {
        eng::log::Warn("cloud: local-to-cloud choice while signed out; nothing written");
        return;
    }
    // The account id is passed along, so the local data goes to the record of the account signed
    // in at this moment.
    m->FirstSyncDataToDB(m->authUserID);
}

}  // namespace AccountPops

void AccountPop::EnterPopUp() {
    eng::log::Info("account pop-up open");
    GameUIArt::SetText(uiMessage.get(), ShellText::UITextLines(LocalText));
}

void AccountPop::LoginBtnClick() {
    if (!object().ActiveSelf()) return;  // a second tap after it closed
    // Close first, then open: CloseTop removes whatever is on top of the stack, so the other order
    // would close the log-in pop-up just opened.
    ClosePopUp();
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::LoginPop);
}

void AccountPop::GuestBtnClick() { ClosePopUp(); }
void AccountPop::ClosePopUp() { AccountPops::CloseTop(); }

void AccountCheckPop::EnterPopUp() {
    eng::log::Info("account check pop-up open");
    CloudAccountManager* m = CloudAccountManager::instance;
    // Without a manager the field is blanked, so no authored placeholder passes for an address.
    GameUIArt::SetText(uiEmail.get(), m ? m->email : std::string());
}
void AccountCheckPop::ClosePopUp() { AccountPops::CloseTop(); }

// Compares each form with the wanted page and switches it on or off in one pass. A null page
// matches no assigned form, so all of them are hidden.
void PasswordResetPop::ShowOnly(eng::Object* page) {
    for (auto* f : {&objSendForm, &objCheckForm, &objFailForm}) AccountPops::SetActive(*f, f->get() == page);
}

void PasswordResetPop::EnterPopUp() {
    ShowOnly(objSendForm.get());
    IsSending = false;
}

// Sends the typed address and moves to the check page or the fail page by the outcome. When the
// cloud is not ready the fail page shows at once and IsSending stays false, since no reply would
// come to clear it.
void PasswordResetPop::ResetEmailBtnClick() {
    if (IsSending) return;
    email = uiResetEmail ? uiResetEmail->GetText() : std::string();
    CloudAccountManager* m = CloudAccountManager::instance;
    if (!m || !m->Ready()) {
        eng::log::Error("cloud: password reset not sent; the cloud is not ready");
        ShowOnly(objFailForm.get());
        return;
    }
    // Raised before the call: if the reply arrived during it, raising the flag afterwards would
    // leave it set and block later taps.
    IsSending = true;
    // The reply may come after this pop-up is destroyed, so the callback holds a Ref and looks it
    // up again instead of capturing this.
    eng::Ref<PasswordResetPop> self(this);
    svc::ServiceHub::Of(world()).cloud().SendPasswordReset(email, [self](const svc::Status& s) {
        PasswordResetPop* p = self.get();
        if (!p) return;
        p->IsSending = false;
        if (s.ok()) {
            eng::log::Debug("Password reset email sent successfully.");
            p->ShowOnly(p->objCheckForm.get());
        } else {
            eng::log::Error("cloud: password reset {}", s.outcome == svc::Outcome::Cancelled ? "cancelled" : "refused");
            p->ShowOnly(p->objFailForm.get());
        }
    });
}

void PasswordResetPop::ClosePopUp() { AccountPops::CloseTop(); }

// Each opening starts from the notice, even if the last one ended on a confirmation page.
void DataComparePop::OnEnable() {
    AccountPops::SetActive(objLoginNotice, true);
    AccountPops::SetActive(objDBToLocalNotice, false);
    AccountPops::SetActive(objLocalToDBNotice, false);
}

// The notice and the two confirmations are exclusive pages: one shows at a time.
void DataComparePop::DBToLocal_N_BtnClick() {
    AccountPops::SetActive(objDBToLocalNotice, true);
    AccountPops::SetActive(objLocalToDBNotice, false);
    AccountPops::SetActive(objLoginNotice, false);
}

void DataComparePop::LocalToDB_N_BtnClick() {
    AccountPops::SetActive(objLocalToDBNotice, true);
    AccountPops::SetActive(objDBToLocalNotice, false);
    AccountPops::SetActive(objLoginNotice, false);
}

void DataComparePop::PrevToNoticeBtnClick() {
    AccountPops::SetActive(objDBToLocalNotice, false);
    AccountPops::SetActive(objLocalToDBNotice, false);
    AccountPops::SetActive(objLoginNotice, true);
}

namespace {
// Shared end of all three ways out of the comparison; the choice text only goes to the log.
void EndCompare(const char* choice) {
    eng::log::Info("data compare: {}", choice);
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseDataComparePop();
}
}  // namespace

// The page may already be closed when a second tap lands; the active test keeps that tap from
// starting the sync twice. The sync comes before the close.
void DataComparePop::DBToLocalBtnClick() {
    if (!object().ActiveSelf()) return;
    AccountPops::SyncDBToLocal();
    EndCompare("cloud to local");
}

void DataComparePop::LocalToDBBtnClick() {
    if (!object().ActiveSelf()) return;
    AccountPops::SyncLocalToDB();
    EndCompare("local to cloud");
}

void DataComparePop::ClosePopUp() { EndCompare("closed"); }
