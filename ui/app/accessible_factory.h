#pragma once

namespace tallivo::ui {

// Makes the face's own controls known to screen readers through the interfaces written for
// them: the window as a frame, the key targets as buttons that press at once, the panel
// labels with the text they show and the tape as a list of its lines.  Installing it again
// does nothing.  It must be installed before the first control is made, because an
// interface, once made for a control, is kept for the control's life.
void InstallAccessibleFactory();

// The same step as a member: declared first in the window, it runs before any control is made.
struct AccessibleFactoryInstaller {
    AccessibleFactoryInstaller() { InstallAccessibleFactory(); }
};

}  // namespace tallivo::ui
