#pragma once

// The roles a screen reader must see for the announcer and the heap
// picture, which are plain widgets to the toolkit: a status bar holding a
// notification, and a picture labelled by the narration line.
namespace TSpeechAccessible {

inline constexpr char StatusBarName[] = "Announcer";
inline constexpr char NotificationName[] = "Announcement";
// The heap picture's description, kept where the toolkit sends no event for
// it: a screen reader reads it when the picture gets the focus and when
// asked again, not at every step over the announced sentence.
inline constexpr char DescriptionProperty[] = "heapDescription";

// Installs the factory once; every later call does nothing. It must come
// before anything asks for the objects' interfaces, which are kept once made.
void Install();

} // namespace TSpeechAccessible
