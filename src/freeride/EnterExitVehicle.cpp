#include "freeride/EnterExitVehicle.h"

#include "cameras/KVR_Camera.h"
#include "cameras/KVR_CameraV2.h"
#include "cameras/SmoothCamera.h"
#include "core/hud/GameUI.h"
#include "freeride/EnterExitPlayer.h"
#include "freeride/GasCanController.h"
#include "freeride/PlayerIndicator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/RuleSupport.h"

namespace pv {

void EnterExitVehicle::Awake() {
  if (!rules::InFreeRide()) GameObject::Destroy(this);
}

void EnterExitVehicle::Start() {
  if (!getOutPosition)
    if (Transform* spot = transform->Find(GET_OUT_POSITION)) getOutPosition = spot->gameObject;
  if (GameUI* ui = GameUI::Instance; ui && ui->btnExitVehicle)
    ui->btnExitVehicle->onClick.AddListener([this] { GetOut(); });
  SetCameras(KVRCamera, TPSCamera);
}

void EnterExitVehicle::SetCameras(KVR_Camera* chase, SmoothCamera* follow) {
  KVRCamera = chase;
  TPSCamera = follow;
  if (KVRCamera && !wired) {
    KVRCamera->onCameraToggled = [this](bool status) { OnKVRCameraChange(status); };
    wired = true;
  }
}

void EnterExitVehicle::Update() {
  // F or the pad's Y leaves the car; the character's own probe handles the way in.
  // The press that got the character in this frame does not get it out again.
  if (character && enteredFrame != Time::FrameCount() && EnterExitPlayer::EnterExitPressed()) GetOut();
}

void EnterExitVehicle::GetIn(EnterExitPlayer* who) {
  if (!who || character) return;
  character = who;
  enteredFrame = Time::FrameCount();
  if (auto* v2 = dynamic_cast<KVR_CameraV2*>(KVRCamera.Get())) {
    v2->cameraSwitchCount = 10;
    v2->ChangeCamera();
  }
  Transform* body = who->transform;
  body->SetParent(transform, false);
  body->SetLocalPosition(Vector3(0));
  body->SetLocalRotation(math::Identity());
  who->gameObject->SetActive(false);
  if (GameUI* ui = GameUI::Instance) {
    ui->ShowCharacterUI(false);
    ui->ShowVehicleUI(true);
    GameUI::SetShown(ui->btnExitVehicle ? ui->btnExitVehicle->gameObject : nullptr, true);
  }
  if (Player* player = GetComponent<Player>()) player->StartEngine();
  if (TPSCamera) TPSCamera->gameObject->SetActive(false);
  if (KVRCamera) KVRCamera->ToggleCamera(true);
  if (PlayerIndicator* marker = PlayerIndicator::Current()) marker->player = gameObject;
}

void EnterExitVehicle::GetOut() {
  if (!character) return;
  EnterExitPlayer* who = character;
  Transform* body = who->transform;
  body->SetParent(nullptr, true);
  Transform* spot = getOutPosition ? getOutPosition->transform : transform;
  body->SetPosition(spot->Position());
  // Upright at the spot even when the car lies on its side: keep only the heading.
  body->SetRotation(math::Euler(0, spot->EulerAngles().y, 0));
  if (Rigidbody* rb = who->GetComponent<Rigidbody>()) {
    rb->MovePosition(body->Position());
    rb->MoveRotation(body->Rotation());
  }
  who->gameObject->SetActive(true);
  if (TPSCamera) TPSCamera->target = who->gameObject;
  if (PlayerIndicator* marker = PlayerIndicator::Current()) marker->player = who->gameObject;
  character = nullptr;
  if (KVRCamera) KVRCamera->ToggleCamera(false);
  if (TPSCamera) TPSCamera->gameObject->SetActive(true);
  if (Player* player = GetComponent<Player>()) {
    player->KillEngine();
    // Left by its driver, the car holds still instead of rolling on; the next driver's input
    // takes the brake back.
    if (player->carController) player->carController->brakeInput = 1;
  }
  if (GasCanController::Instance) GasCanController::Instance->OnExitCar();
  if (GameUI* ui = GameUI::Instance) {
    ui->ShowCharacterUI(true);
    ui->ShowVehicleUI(false);
  }
}

void EnterExitVehicle::OnKVRCameraChange(bool status) {
  if (TPSCamera) TPSCamera->gameObject->SetActive(!status);
}

}  // namespace pv
