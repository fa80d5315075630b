#include "ui/AccountPop.h"

#include "services/ServiceHub.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(AccountPop, PopUp).Method("ClosePopUp", &AccountPop::ClosePopUp);
ENG_REGISTER_COMPONENT(AccountCheckPop, PopUp).Method("ClosePopUp", &AccountCheckPop::ClosePopUp);
ENG_REGISTER_COMPONENT(DataComparePop, eng::Component)
    .Method("ClosePopUp", &DataComparePop::ClosePopUp)
    .Method("CloudToLocal", &DataComparePop::CloudToLocal)
    .Method("LocalToCloud", &DataComparePop::LocalToCloud);

namespace {
void CloseTop() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
void EndCompare(const char* choice) {
    eng::log::Info("data compare: {}", choice);
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseDataComparePop();
}
}  // namespace

void AccountPop::EnterPopUp() { eng::log::Info("account pop-up open"); }
void AccountPop::ClosePopUp() { CloseTop(); }

void AccountCheckPop::EnterPopUp() {
    auto user = svc::ServiceHub::Of(world()).cloud().CurrentUser();
    shownAccount = user ? user->email : std::string();
    GameUIArt::SetText(uiAccount.get(), shownAccount);
}
void AccountCheckPop::ClosePopUp() { CloseTop(); }

void DataComparePop::ClosePopUp() { EndCompare("closed"); }
void DataComparePop::CloudToLocal() { EndCompare("cloud to local"); }
void DataComparePop::LocalToCloud() { EndCompare("local to cloud"); }
