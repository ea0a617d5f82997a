// Checks of the html the exports write, for the fuzz targets: every "&"
// starts an entity, every tag is one the pages are made of, and a page's
// tags are the same as those of the page of the same inn with each "<" and
// "&" of its texts made "{" and "}", so that no "<" of the input opens a
// tag.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "inn/inn.h"
#include "output_checks.h"

namespace hostelry::fuzz {

// The tags of an html text, each "<" to its ">", in order; a "<" without
// its ">" is a finding.
inline std::vector<std::string> tagsOf(const std::string& html) {
  std::vector<std::string> tags;
  for (size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1)) {
    const size_t end = html.find('>', i);
    if (end == std::string::npos) finding("html: a \"<\" opens no tag", html);
    tags.push_back(html.substr(i, end - i + 1));
  }
  return tags;
}

// The elements the pages are made of.
inline constexpr std::string_view kPageTags[] = {"!DOCTYPE", "html", "head", "meta", "title", "style",
                                                 "body", "article", "section", "h1", "h2", "p",
                                                 "b", "span", "pre", "code", "div"};

// What is wrong with html, against the same html of the neutral inn; "" when
// nothing is.
inline std::string checkHtml(const std::string& html, const std::string& neutral) {
  std::string problem = checkUtf8Text(html);
  if (!problem.empty()) return problem;
  for (size_t i = html.find('&'); i != std::string::npos; i = html.find('&', i + 1)) {
    const std::string_view rest = std::string_view(html).substr(i);
    bool entity = false;
    for (std::string_view e : {"&lt;", "&gt;", "&amp;", "&quot;", "&#39;", "&apos;"})
      entity = entity || rest.substr(0, e.size()) == e;
    if (!entity) return "an \"&\" that starts no entity";
  }
  const std::vector<std::string> tags = tagsOf(html);
  for (const std::string& tag : tags) {
    std::string_view name = std::string_view(tag).substr(tag[1] == '/' ? 2 : 1);
    name = name.substr(0, std::min(name.find(' '), name.find('>')));
    if (std::find(std::begin(kPageTags), std::end(kPageTags), name) == std::end(kPageTags))
      return "a tag the pages are not made of: " + tag;
  }
  if (tags != tagsOf(neutral)) return "a \"<\" or \"&\" of the input changed the page's tags";
  return "";
}

// The inn with every "<" and "&" of its texts and dishes made "{" and "}".
inline Inn neutralInn(Inn inn) {
  const auto neutral = [](MarkupText& text) {
    std::replace(text.begin(), text.end(), '<', '{');
    std::replace(text.begin(), text.end(), '&', '}');
  };
  InnText& t = inn.text;
  for (MarkupText* text : {&t.innName, &t.entranceText, &t.patronsText, &t.greetingText, &t.layoutText, &t.foodText,
                           &t.lodgingText, &t.gossipText})
    neutral(*text);
  neutral(inn.namePhrase);
  for (MenuCourse& course : inn.menu) {
    for (MarkupText& item : course.items) neutral(item);
  }
  return inn;
}

}  // namespace hostelry::fuzz
