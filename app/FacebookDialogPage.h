#pragma once

class ViewController;

// Shows the social network's older web dialogs as a web page inside the app, presented over whatever screen
// is on top of root; the address the network sends the page back to finishes the dialog.
void showFacebookDialogsInApp(ViewController* root);
