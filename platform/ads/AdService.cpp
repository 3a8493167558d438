/*
 * Simulates an advert service: requests are recorded, answers are queued with a due time on the
 * supplied clock, and listeners hear of them as events. Queued answers wait until poll runs, which
 * applies those that are due; they update the state flags and call send. A rewarded video needs
 * setup, initialise, createRewardedVideo, a unit id and loadRewardedVideo, each answer awaited,
 * before showRewardedVideo works. The consent form needs a requestConsentUpdate that reports a
 * form, then loadConsentForm, then showConsentForm.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/settings/TextForms.h"

namespace keyhole {
namespace {

bool wellFormedUnit(const std::string& unit) { return isAdvertUnit(unit); }

AdEvent makeEvent(AdEventKind kind, std::string message = {}) {
  AdEvent e{};
  e.kind = kind;
  e.message = std::move(message);
  return e;
}

}  // namespace

AdService::AdService(AdBehaviour behaviour, std::function<double()> nowMs, AdOverlay* overlay)
    : behaviour_(behaviour), nowMs_(std::move(nowMs)), overlay_(overlay) {
  // Drops a domain's listeners when that domain is cancelled. The callback holds this, so the
  // destructor must remove it.
  cancellerToken_ = domain::addCanceller([this](DomainId id) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
      it = it->second.owner == id ? listeners_.erase(it) : std::next(it);
    }
  });
}

AdService::~AdService() { domain::removeCanceller(cancellerToken_); }

int AdService::listen(AdEventKind kind, Listener listener) {
  const DomainId owner = domain::current();
  // 0 tells the caller that nothing was registered.
  if (!domain::alive(owner) || !listener) return 0;
  const int token = nextToken_++;
  listeners_[token] = Registered{kind, owner, std::move(listener)};
  return token;
}

void AdService::unlisten(int token) { listeners_.erase(token); }

void AdService::record(AdOperation operation, const ConsentRequestParameters& parameters) {
  // Stores the configuration and unit id as they stand at the time of the call.
  requests_.push_back({operation, configuration_, parameters, unitId_, nowMs_()});
}

void AdService::after(double delayMs, std::function<void()> apply) {
  pending_.push_back({nowMs_() + std::max(0.0, delayMs), nextSequence_++, std::move(apply)});
}

void AdService::send(const AdEvent& event) {
  // Tokens are gathered first, since a listener may add or remove entries while the loop runs; one
  // added during the event doesn't hear it.
  std::vector<int> tokens;
  for (const auto& [token, r] : listeners_) {
    if (r.kind == event.kind) tokens.push_back(token);
  }
  for (int token : tokens) {
    auto it = listeners_.find(token);
    if (it == listeners_.end()) continue;  // removed by an earlier listener
    Registered r = it->second;             // a copy: the listener may remove itself
    guarded(r.owner, "advert event", [&] { r.listener(event); });
  }
}

bool AdService::isSupported() const { return behaviour_.serviceSupported; }

void AdService::setup() {
  record(AdOperation::Setup);
  if (isSupported()) setUp_ = true;
}

void AdService::setRequestConfiguration(const AdRequestConfiguration& configuration) { configuration_ = configuration; }

void AdService::initialise() {
  record(AdOperation::Initialise);
  if (!isSupported()) return;
  if (!setUp_) {
    log::warn("ads: initialise asked before set-up; the service will not initialise");
    return;
  }
  // While an answer is pending, a second call queues nothing, so one Initialised event answers
  // both.
  if (behaviour_.initialiseFails || initialising_) return;
  initialising_ = true;
  after(behaviour_.responseDelayMs, [this] {
    initialising_ = false;
    initialised_ = true;
    send(makeEvent(AdEventKind::Initialised));
  });
}

bool AdService::rewardedVideoSupported() const { return isSupported() && behaviour_.rewardedVideoSupported; }

void AdService::requestTrackingAuthorisation() {
  record(AdOperation::TrackingAuthorisation);
  after(behaviour_.responseDelayMs, [this] {
    AdEvent e = makeEvent(AdEventKind::TrackingAnswered);
    e.tracking = behaviour_.trackingAnswer;
    send(e);
  });
}

bool AdService::createRewardedVideo() {
  if (!rewardedVideoSupported()) return false;
  videoCreated_ = true;
  return true;
}

void AdService::setRewardedVideoUnit(const std::string& unitId) { unitId_ = unitId; }

bool AdService::loadRewardedVideo() {
  if (!videoCreated_ || unitId_.empty()) return false;
  record(AdOperation::VideoLoad);
  // With a 250 ms delay, loads at 0 and 100 ms give one answer: at 250 the first finds a newer
  // generation and drops out, at 350 the second reports.
  const long generation = ++videoLoadGeneration_;
  after(behaviour_.responseDelayMs, [this, generation] {
    if (generation != videoLoadGeneration_) return;  // a newer load answers instead
    // Checked when the answer is due, not at the call, so initialising in the meantime still
    // counts; the first reason that applies is the one sent.
    std::string why;
    if (!initialised_) why = "the service is not initialised";
    else if (!wellFormedUnit(unitId_)) why = "invalid unit id \"" + unitId_ + "\"";
    else if (behaviour_.videoLoadFails) why = "no video available";
    if (!why.empty()) {
      send(makeEvent(AdEventKind::VideoFailed, why));
      return;
    }
    videoLoaded_ = true;
    send(makeEvent(AdEventKind::VideoLoaded));
  });
  return true;
}

bool AdService::showRewardedVideo() {
  if (!videoLoaded_ || videoPlaying_) return false;
  record(AdOperation::VideoShow);
  // Showing uses up the loaded video, so another show needs another load.
  videoLoaded_ = false;
  videoPlaying_ = true;
  videoEndsAtMs_ = nowMs_() + behaviour_.videoPlayMs;
  // No real count is negative, so -1 forces the first draw.
  overlaySeconds_ = -1;
  updateOverlay();
  // Queued rather than sent, so listeners hear it from poll after this method has returned.
  after(0, [this] { send(makeEvent(AdEventKind::VideoShown)); });
  after(behaviour_.videoPlayMs, [this] {
    AdEvent reward = makeEvent(AdEventKind::VideoRewarded);
    reward.rewardAmount = 1;
    reward.rewardType = "reward";
    send(reward);
    // Cleared after the reward and before VideoClosed, so a listener to VideoClosed can already
    // show another loaded video, while one to VideoRewarded is still refused.
    videoPlaying_ = false;
    if (overlay_) overlay_->hide();
    send(makeEvent(AdEventKind::VideoClosed));
  });
  return true;
}

void AdService::requestConsentUpdate(const ConsentRequestParameters& parameters) {
  record(AdOperation::ConsentUpdate, parameters);
  after(behaviour_.responseDelayMs, [this] {
    std::string why;
    if (!isSupported()) why = "the advertising service is not available on this device";
    else if (behaviour_.consentUpdateFails) why = "consent information could not be updated";
    if (!why.empty()) {
      send(makeEvent(AdEventKind::ConsentUpdateFailed, why));
      return;
    }
    // Consent already obtained is kept; a later update doesn't set it back to Required.
    if (consentStatus_ != ConsentStatus::Obtained) {
      consentStatus_ = behaviour_.consentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
    }
    formAvailable_ = behaviour_.consentFormAvailable;
    send(makeEvent(AdEventKind::ConsentUpdateSucceeded));
  });
}

void AdService::loadConsentForm() {
  record(AdOperation::ConsentFormLoad);
  after(behaviour_.responseDelayMs, [this] {
    std::string why;
    if (!formAvailable_) why = "no consent form is available";
    else if (behaviour_.consentFormLoadFails) why = "the consent form could not be loaded";
    if (!why.empty()) {
      send(makeEvent(AdEventKind::ConsentFormLoadFailed, why));
      return;
    }
    formLoaded_ = true;
    send(makeEvent(AdEventKind::ConsentFormLoaded));
  });
}

bool AdService::showConsentForm() {
  if (!formLoaded_ || formShowing_) return false;
  record(AdOperation::ConsentFormShow);
  formLoaded_ = false;
  formShowing_ = true;
  if (overlay_) overlay_->show("Consent form");
  after(behaviour_.consentFormShowMs, [this] {
    formShowing_ = false;
    consentStatus_ = ConsentStatus::Obtained;
    if (overlay_) overlay_->hide();
    send(makeEvent(AdEventKind::ConsentFormDismissed));
  });
  return true;
}

void AdService::updateOverlay() {
  if (!videoPlaying_ || !overlay_) return;
  // Rounds up, so 4001 ms left reads 5 s and 4000 ms reads 4 s; zero appears only once the time is
  // up.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, videoEndsAtMs_ - nowMs_()) / 1000.0));
  if (seconds == overlaySeconds_) return;
  overlaySeconds_ = seconds;
  overlay_->show("Advert: rewarded video (" + std::to_string(seconds) + " s)");
}

void AdService::poll() {
  updateOverlay();
  // Answers queued while this poll runs get this number or higher and wait for the next poll, so a
  // listener that keeps asking with no delay can't hold the loop for ever.
  const long before = nextSequence_;
  while (true) {
    const double now = nowMs_();
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->sequence >= before || it->dueMs > now) continue;
      // Earliest due time first, and the order of queuing on a tie.
      if (next == pending_.end() || it->dueMs < next->dueMs ||
          (it->dueMs == next->dueMs && it->sequence < next->sequence)) {
        next = it;
      }
    }
    if (next == pending_.end()) break;
    // Taken out of the list before it runs, because the answer may queue more and so invalidate
    // next.
    std::function<void()> apply = std::move(next->apply);
    pending_.erase(next);
    apply();
  }
}

}  // namespace keyhole
