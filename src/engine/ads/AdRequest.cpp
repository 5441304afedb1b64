/*
 * Fills an ad request step by step: each setter stores a typed value, appends its text form to one
 * ordered list and returns the builder for chaining. Repeating a single-valued setter overwrites
 * the typed value but leaves both texts in the list.
 */
#include "engine/ads/AdRequest.h"

#include <fmt/format.h>

namespace engine::ads {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
  // The text is built first, because the next line moves deviceId away.
  _request._settings.push_back("testDevice=" + deviceId);
  _request._testDevices.push_back(std::move(deviceId));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  _request._settings.push_back("keyword=" + keyword);
  _request._keywords.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
  _request._gender = gender;
  _request._settings.push_back(std::string("gender=") + GenderName(gender));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(AdDate birthday) {
  _request._birthday = birthday;
  // Pads with zeros, so month 3 becomes 03.
  _request._settings.push_back(
      fmt::format("birthday={:04}-{:02}-{:02}", birthday.Year, birthday.Month, birthday.Day));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
  _request._childDirected = childDirected;
  _request._settings.push_back(std::string("childDirected=") + (childDirected ? "true" : "false"));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  // Must precede the move below; a repeated key adds another pair instead of replacing the first.
  _request._settings.push_back("extra:" + key + "=" + value);
  _request._extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

const char* GenderName(Gender gender) {
  switch (gender) {
    case Gender::Male:
      return "male";
    case Gender::Female:
      return "female";
    // Leaves the switch for the shared return, which also covers values outside the enumerators.
    case Gender::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace engine::ads
