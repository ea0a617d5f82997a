// The host's greeting: who of the house receives the visitor.
//
// composeGreeting is the last step of a new establishment. It draws a hair
// colour and a person of the house (the lower the inn's class, the wider the
// range of people who may come to the door), names the hair half the time,
// and puts the person into the sentence of the inn's class. A high-class inn
// of the well-run style has its person greet the visitor directly instead of
// being seen at the bar beside the well dressed man.
#include <array>
#include <string_view>

#include "generators/inn_steps.h"

namespace hostelry {
namespace {

struct HostPerson {
  std::string_view person;       // in a large or very large inn
  std::string_view smallPerson;  // in a small or medium-sized inn
  bool greyInSmallInn;           // hair turns grey with the small-inn person
};

// By person number 0..5.
constexpr std::array<HostPerson, 6> kHostPersons = {{
    {"scowling old woman", "scowling old woman", true},
    {"surly youth", "grizzled old man", true},
    {"shy, innocent girl", "stout man", false},
    {"polite young man", "polite young man", false},
    {"friendly young maiden", "friendly young maiden", false},
    {"buxom serving waitress", "buxom serving waitress", false},
}};

// The person numbered 0 is old whatever the size of the inn.
constexpr int kAlwaysGreyPerson = 0;
constexpr int kDrawnHairColours = 8;  // 1..8; 9 is grey
constexpr int kGreyHair = 9;
constexpr int kWellRunStyle = 6;

// The sentence around the person and hair phrase, by innClass 1..3.
struct GreetingForm {
  std::string_view before;
  std::string_view after;
};
constexpr std::array<GreetingForm, 4> kGreetingForms = {{
    {"", ""},
    {"", " gets up from a stool to welcome you to the establishment"},
    {"", " approaches you and inquires about your business"},
    {"well dressed man stands behind a bar, chatting with a ", " carrying an empty tray"},
}};
constexpr GreetingForm kWellRunGreeting = {
    "", " greets you presently and asks if there's anything you need"};

}  // namespace

void composeGreeting(GeneratorContext& g) {
  const int innClass = g.settings.innClass;
  const bool smallInn = g.settings.innSize <= 2;

  int hair = g.random.randomInt(kDrawnHairColours);
  const int personNumber =
      floorValue(g.random.randomUnit() * (7 - innClass)) + (innClass - 1);

  const HostPerson& entry = kHostPersons[personNumber];
  Text hostPerson(smallInn ? entry.smallPerson : entry.person);
  if (personNumber == kAlwaysGreyPerson || (smallInn && entry.greyInSmallInn)) hair = kGreyHair;

  Text hairPhrase = " with " + Text(hairColourNames[hair]) + " hair";
  if (g.random.randomUnit() < 0.5) hairPhrase.clear();

  const GreetingForm& form = (innClass == 3 && g.inn.establishmentStyle == kWellRunStyle)
                                 ? kWellRunGreeting
                                 : kGreetingForms[innClass];
  const Text sentence = Text(form.before) + hostPerson + hairPhrase + Text(form.after);
  g.inn.text.greetingText = "^A " + sentence + ".^";
}

}  // namespace hostelry
