<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nb_NO">
<context>
    <name>AllReviewsTableViewCell</name>
    <message>
        <source>color: #222222; font-size: 16px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #222222; font-size: 16px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>color: #777777; font-size: 12px; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #777777; font-size: 12px; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>givePointsTabBar.png</source>
        <translation>givePointsTabBar.png</translation>
    </message>
    <message>
        <source>givePointsTabBarHighlighted.png</source>
        <translation>givePointsTabBarHighlighted.png</translation>
    </message>
    <message>
        <source>color: #C8102E; font-size: 30px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #C8102E; font-size: 30px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
</context>
<context>
    <name>AllReviewsViewController</name>
    <message>
        <source>#AllReviewsViewController { background: white; }</source>
        <translation>#AllReviewsViewController { background: white; }</translation>
    </message>
    <message>
        <source>#topBarView { background: #F2F2F2; }</source>
        <translation>#topBarView { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed, QPushButton:focus { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed, QPushButton:focus { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>Nær deg</source>
        <translation>Near you</translation>
    </message>
    <message>
        <source>Best vurdert</source>
        <translation>Top rated</translation>
    </message>
    <message>
        <source>Søk</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>#contentView { background: white; }</source>
        <translation>#contentView { background: white; }</translation>
    </message>
    <message>
        <source>#reviewsSplitterView { background: #3A3A3A; }</source>
        <translation>#reviewsSplitterView { background: #3A3A3A; }</translation>
    </message>
    <message>
        <source>QLabel { color: white; font-size: 13px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent; } QLabel[overTable=&quot;true&quot;] { color: #4d4d4d; }</source>
        <translation>QLabel { color: white; font-size: 13px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent; } QLabel[overTable=&quot;true&quot;] { color: #4d4d4d; }</translation>
    </message>
    <message>
        <source>#searchBarBackgroundView { background: #C9C9CE; }</source>
        <translation>#searchBarBackgroundView { background: #C9C9CE; }</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-size: 14px; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #3A3A3A; font-size: 14px; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>Vi finner ikke posisjonen din. Slå på stedstjenester for Korvo Store for å se butikkene nær deg.</source>
        <translation>We can&apos;t find your location. Turn on location services for Korvo Store to see the stores near you.</translation>
    </message>
</context>
<context>
    <name>BirthdayViewController</name>
    <message>
        <source>#BirthdayViewController { background: #F2F2F2; }</source>
        <translation>#BirthdayViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Medlem</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>QScrollArea { background: transparent; }</source>
        <translation>QScrollArea { background: transparent; }</translation>
    </message>
    <message>
        <source>background: transparent;</source>
        <translation>background: transparent;</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</translation>
    </message>
    <message>
        <source>Bli medlem og få bursdagstilbud, digitale lojalitetskort og unike tilbud.</source>
        <translation>Become a member and get birthday offers, digital loyalty cards and exclusive deals.</translation>
    </message>
    <message>
        <source>QLineEdit { background: white; border: 1px solid #B4B4B4; border-radius: 4px; padding: 0 8px; font-family: &quot;Helvetica&quot;; font-size: 15px; color: #222222; }</source>
        <translation>QLineEdit { background: white; border: 1px solid #B4B4B4; border-radius: 4px; padding: 0 8px; font-family: &quot;Helvetica&quot;; font-size: 15px; color: #222222; }</translation>
    </message>
    <message>
        <source>Mobilnummer</source>
        <translation>Mobile number</translation>
    </message>
    <message>
        <source>Fødselsdato</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <source>Postnummer (valgfritt)</source>
        <translation>Postcode (optional)</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold;</translation>
    </message>
    <message>
        <source>Send meg kode på SMS</source>
        <translation>Text me a code</translation>
    </message>
    <message>
        <source>Skriv inn koden du fikk på SMS:</source>
        <translation>Enter the code we texted you:</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Registrer</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Personvern</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent;</source>
        <translation>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Du er registrert som medlem</source>
        <translation>You are a registered member</translation>
    </message>
    <message>
        <source>Mobilnummer:</source>
        <translation>Mobile:</translation>
    </message>
    <message>
        <source>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 14px; font-weight: bold; background: transparent;</source>
        <translation>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 14px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Fødselsdato:</source>
        <translation>Date of birth:</translation>
    </message>
    <message>
        <source>Postnummer:</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>Nytt postnummer:</source>
        <translation>New postcode:</translation>
    </message>
    <message>
        <source>Postnummer</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Oppdater postnummer</source>
        <translation>Update postcode</translation>
    </message>
    <message>
        <source>Logg ut</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</translation>
    </message>
    <message>
        <source>#datePickerView { background: white; border-top: 1px solid #B4B4B4; }</source>
        <translation>#datePickerView { background: white; border-top: 1px solid #B4B4B4; }</translation>
    </message>
    <message>
        <source>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: #222222; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Velg fødselsdato</source>
        <translation>Your date of birth</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; }</source>
        <translation>QPushButton { border: none; background: transparent; color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; }</translation>
    </message>
    <message>
        <source>Ferdig</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Postnummeret må ha 4 siffer.</source>
        <translation>The postcode must have 4 digits.</translation>
    </message>
    <message>
        <source>Applikasjonen trenger nettverksforbindelse for å fungere</source>
        <translation>The app needs a network connection to work</translation>
    </message>
    <message>
        <source>Telefonnummer er ikke gyldig</source>
        <translation>The phone number is not valid</translation>
    </message>
    <message>
        <source>Fødselsdato må registreres</source>
        <translation>Please enter your date of birth</translation>
    </message>
    <message>
        <source>Fødselsår kan ikke være iår.</source>
        <translation>The year of birth can&apos;t be this year.</translation>
    </message>
    <message>
        <source>Din bursdag: %1</source>
        <translation>Your birthday: %1</translation>
    </message>
    <message>
        <source>Ja, registrer</source>
        <translation>Yes, register</translation>
    </message>
    <message>
        <source>Er du sikker på at du vil logge ut?</source>
        <translation>Are you sure you want to log out?</translation>
    </message>
    <message>
        <source>Ja, logg ut</source>
        <translation>Yes, log out</translation>
    </message>
    <message>
        <source>Postnummer må fylles ut</source>
        <translation>Please enter a postcode</translation>
    </message>
    <message>
        <source>Få tilgang til blant annet unike tilbud, digitale lojalitetskort og bursdagstilbud. Informasjonen som registreres gjør at du ikke mister dine digitale stempler eller verdikuponger dersom du bytter telefon.</source>
        <translation>Get exclusive deals, digital loyalty cards, birthday offers and more. Because your details are registered, you won&apos;t lose your digital stamps or value coupons if you change phones.</translation>
    </message>
    <message>
        <source>Postnummer er oppdatert</source>
        <translation>Your postcode has been updated</translation>
    </message>
</context>
<context>
    <name>BrowserViewController</name>
    <message>
        <source>#BrowserViewController { background: #F2F2F2; }</source>
        <translation>#BrowserViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
    <message>
        <source>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; border-image: url(:/pictures/homeScreenButtonRed.png) 8 8 8 8 stretch; } QPushButton:disabled { color: rgba(255, 255, 255, 110); }</source>
        <translation>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; border-image: url(:/pictures/homeScreenButtonRed.png) 8 8 8 8 stretch; } QPushButton:disabled { color: rgba(255, 255, 255, 110); }</translation>
    </message>
    <message>
        <source>Ferdig</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</translation>
    </message>
    <message>
        <source>#toolbar { background: #2B2B2B; }</source>
        <translation>#toolbar { background: #2B2B2B; }</translation>
    </message>
    <message>
        <source>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 26px; font-weight: bold; border: none; background: transparent; } QPushButton:disabled { color: rgba(255, 255, 255, 70); } QPushButton:pressed { background: rgba(255, 255, 255, 40); border-radius: 6px; }</source>
        <translation>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 26px; font-weight: bold; border: none; background: transparent; } QPushButton:disabled { color: rgba(255, 255, 255, 70); } QPushButton:pressed { background: rgba(255, 255, 255, 40); border-radius: 6px; }</translation>
    </message>
    <message>
        <source>‹</source>
        <translation>‹</translation>
    </message>
    <message>
        <source>Tilbake</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>›</source>
        <translation>›</translation>
    </message>
    <message>
        <source>Fremover</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; border: none; background: transparent; } QPushButton:disabled { color: rgba(255, 255, 255, 70); } QPushButton:pressed { background: rgba(255, 255, 255, 40); border-radius: 6px; }</source>
        <translation>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; border: none; background: transparent; } QPushButton:disabled { color: rgba(255, 255, 255, 70); } QPushButton:pressed { background: rgba(255, 255, 255, 40); border-radius: 6px; }</translation>
    </message>
    <message>
        <source>Åpne i nettleser</source>
        <translation>Open in browser</translation>
    </message>
</context>
<context>
    <name>CaffeLumenoViewController</name>
    <message>
        <source>#CaffeLumenoViewController { background: #F2F2F2; }</source>
        <translation>#CaffeLumenoViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>QScrollArea { border: none; background: transparent; } #scrollContent { background: transparent; }</source>
        <translation>QScrollArea { border: none; background: transparent; } #scrollContent { background: transparent; }</translation>
    </message>
    <message>
        <source>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 20px; font-weight: bold; background: transparent;</source>
        <translation>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 20px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</translation>
    </message>
    <message>
        <source>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent; border-left: 3px solid #C8102E; padding-left: 8px;</source>
        <translation>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent; border-left: 3px solid #C8102E; padding-left: 8px;</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Caffè Lumeno</source>
        <translation>Caffè Lumeno</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</translation>
    </message>
</context>
<context>
    <name>CoffeeRatingTabBarController</name>
    <message>
        <source>caffeLumenoTabBar.png</source>
        <translation>caffeLumenoTabBar.png</translation>
    </message>
    <message>
        <source>caffeLumenoTabBarHighlighted.png</source>
        <translation>caffeLumenoTabBarHighlighted.png</translation>
    </message>
    <message>
        <source>givePointsTabBar.png</source>
        <translation>givePointsTabBar.png</translation>
    </message>
    <message>
        <source>givePointsTabBarHighlighted.png</source>
        <translation>givePointsTabBarHighlighted.png</translation>
    </message>
    <message>
        <source>allReviewsTabBar.png</source>
        <translation>allReviewsTabBar.png</translation>
    </message>
    <message>
        <source>allReviewsTabBarHighlighted.png</source>
        <translation>allReviewsTabBarHighlighted.png</translation>
    </message>
</context>
<context>
    <name>ConfirmationViewController</name>
    <message>
        <source>#ConfirmationViewController { background: #F2F2F2; }</source>
        <translation>#ConfirmationViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>#contentView { background: transparent; }</source>
        <translation>#contentView { background: transparent; }</translation>
    </message>
    <message>
        <source>#congratulationsView { background: transparent; }</source>
        <translation>#congratulationsView { background: transparent; }</translation>
    </message>
    <message>
        <source>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 26px; font-weight: bold; background: transparent;</source>
        <translation>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 26px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Gratulerer!</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</translation>
    </message>
    <message>
        <source>Du har fått en bonuskupong.</source>
        <translation>You&apos;ve got a bonus coupon.</translation>
    </message>
    <message>
        <source>#thankYouView { background: transparent; }</source>
        <translation>#thankYouView { background: transparent; }</translation>
    </message>
    <message>
        <source>Takk!</source>
        <translation>Thank you!</translation>
    </message>
    <message>
        <source>Vurderingen din er registrert.</source>
        <translation>Your rating has been recorded.</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent; padding: 0 24px;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent; padding: 0 24px;</translation>
    </message>
    <message>
        <source>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Del vurderingen din</source>
        <translation>Share your rating</translation>
    </message>
    <message>
        <source>Del på Facebook</source>
        <translation>Share on Facebook</translation>
    </message>
    <message>
        <source>QPushButton { background: #3B5998; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; } QPushButton:focus { border: 2px solid #FFCC00; } QPushButton:pressed { background: #2D4373; }</source>
        <translation>QPushButton { background: #3B5998; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; } QPushButton:focus { border: 2px solid #FFCC00; } QPushButton:pressed { background: #2D4373; }</translation>
    </message>
    <message>
        <source>Del på Twitter</source>
        <translation>Share on Twitter</translation>
    </message>
    <message>
        <source>QPushButton { background: #1DA1F2; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; } QPushButton:focus { border: 2px solid #FFCC00; } QPushButton:pressed { background: #0C85D0; }</source>
        <translation>QPushButton { background: #1DA1F2; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; } QPushButton:focus { border: 2px solid #FFCC00; } QPushButton:pressed { background: #0C85D0; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Takk for vurderingen</source>
        <translation>Thanks for your rating</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</translation>
    </message>
    <message>
        <source>Jeg vurderte nettopp en kopp Caffè Lumeno fra %@ som %@</source>
        <translation>I just rated a cup of Caffè Lumeno from %@ as %@</translation>
    </message>
</context>
<context>
    <name>CouponView</name>
    <message>
        <source>#CouponView { background: transparent; }</source>
        <translation>#CouponView { background: transparent; }</translation>
    </message>
    <message>
        <source>color: white; background: rgba(0, 0, 0, 150); font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; padding: 0 6px;</source>
        <translation>color: white; background: rgba(0, 0, 0, 150); font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; padding: 0 6px;</translation>
    </message>
    <message>
        <source>CouponBackside.png</source>
        <translation>CouponBackside.png</translation>
    </message>
    <message>
        <source>color: #FFFFFF; background: #9E0B23; font-family: &quot;Helvetica&quot;; font-size: 14px;</source>
        <translation>color: #FFFFFF; background: #9E0B23; font-family: &quot;Helvetica&quot;; font-size: 14px;</translation>
    </message>
    <message>
        <source>background: qradialgradient(cx:0.5, cy:0.3, radius:0.5, fx:0.5, fy:0.3, stop:0 rgba(0,0,0,90), stop:1 rgba(0,0,0,0)); border: none;</source>
        <translation>background: qradialgradient(cx:0.5, cy:0.3, radius:0.5, fx:0.5, fy:0.3, stop:0 rgba(0,0,0,90), stop:1 rgba(0,0,0,0)); border: none;</translation>
    </message>
    <message>
        <source>Det er %1 kuponger igjen</source>
        <translation>%1 coupons left</translation>
    </message>
    <message>
        <source>Kupong</source>
        <translation>Coupon</translation>
    </message>
</context>
<context>
    <name>CouponsViewController</name>
    <message>
        <source>#CouponsViewController { background: #F2F2F2; }</source>
        <translation>#CouponsViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; border-image: url(:/pictures/homeScreenButtonRed.png) 8 8 8 8 stretch; } QPushButton:disabled { color: rgba(255, 255, 255, 110); }</source>
        <translation>QPushButton { color: white; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; border-image: url(:/pictures/homeScreenButtonRed.png) 8 8 8 8 stretch; } QPushButton:disabled { color: rgba(255, 255, 255, 110); }</translation>
    </message>
    <message>
        <source>Oppdater</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</translation>
    </message>
    <message>
        <source>Gi bort kupong</source>
        <translation>Give away coupon</translation>
    </message>
    <message>
        <source>Vurder kaffen</source>
        <translation>Rate the coffee</translation>
    </message>
    <message>
        <source>Hei! Ønsker å sende deg denne kupongen fra Korvo Store. Ta den med til nærmeste Korvo Store eller Brennor/Korvo Store butikk og benytt tilbudet! %@ Sendt fra Korvo Store-appen</source>
        <translation>Hi! Here&apos;s a coupon from Korvo Store for you. Take it to your nearest Korvo Store or Brennor/Korvo Store shop and enjoy the offer! %@ Sent from the Korvo Store app</translation>
    </message>
    <message>
        <source>Hei! Ønsker å sende deg denne kupongen fra Korvo Store. Ta den med til nærmeste Korvo Store eller Brennor/Korvo Store butikk og benytt tilbudet!

 %@ 

Sendt fra Korvo Store-appen</source>
        <translation>Hi! Here&apos;s a coupon from Korvo Store for you. Take it to your nearest Korvo Store or Brennor/Korvo Store shop and enjoy the offer!

 %@ 

Sent from the Korvo Store app</translation>
    </message>
    <message>
        <source>Gi bort kupongen på SMS</source>
        <translation>Give the coupon away by text</translation>
    </message>
    <message>
        <source>Del kupongen på SMS</source>
        <translation>Share the coupon by text</translation>
    </message>
    <message>
        <source>SMS sendingen feilet</source>
        <translation>The text message could not be sent</translation>
    </message>
</context>
<context>
    <name>FindViewController</name>
    <message>
        <source>#FindViewController { background: #F2F2F2; }</source>
        <translation>#FindViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Finn butikk</source>
        <translation>Find a store</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>background: #F2F2F2;</source>
        <translation>background: #F2F2F2;</translation>
    </message>
    <message>
        <source>Korvo Store</source>
        <translation>Korvo Store</translation>
    </message>
    <message>
        <source>Brennor</source>
        <translation>Brennor</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 14px; background: rgba(34, 34, 34, 210); padding-left: 10px;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 14px; background: rgba(34, 34, 34, 210); padding-left: 10px;</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; background: rgba(34, 34, 34, 190); padding-left: 10px;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; background: rgba(34, 34, 34, 190); padding-left: 10px;</translation>
    </message>
    <message>
        <source>Vis min posisjon</source>
        <translation>Show my location</translation>
    </message>
    <message>
        <source>QPushButton { border: 1px solid #B4B4B4; border-radius: 20px; background: white; color: #1478FA; font-size: 22px; } QPushButton:pressed { background: #E6E6E6; }</source>
        <translation>QPushButton { border: 1px solid #B4B4B4; border-radius: 20px; background: white; color: #1478FA; font-size: 22px; } QPushButton:pressed { background: #E6E6E6; }</translation>
    </message>
    <message>
        <source>Leter etter din nærmeste butikk…</source>
        <translation>Looking for your nearest store…</translation>
    </message>
    <message>
        <source>Applikasjonen trenger nettverksforbindelse</source>
        <translation>The app needs a network connection</translation>
    </message>
    <message>
        <source>Stedstjenester er slått av</source>
        <translation>Location services are off</translation>
    </message>
    <message>
        <source>Min plassering</source>
        <translation>My location</translation>
    </message>
</context>
<context>
    <name>GivePointsViewController</name>
    <message>
        <source>#GivePointsViewController { background: #F2F2F2; }</source>
        <translation>#GivePointsViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Gi poeng</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:focus { border: 1px dotted white; border-radius: 16px; }</translation>
    </message>
    <message>
        <source>#contentRatableView { background: transparent; }</source>
        <translation>#contentRatableView { background: transparent; }</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>QPushButton { background: white; color: #3A3A3A; border: 1px solid #BDBDBD; border-radius: 22px; font-family: &quot;Helvetica&quot;; font-size: 18px; font-weight: bold; } QPushButton:checked { background: #FFCC00; border-color: #E0A800; color: #2B2B2B; } QPushButton:disabled { color: #B0B0B0; } QPushButton:focus { border: 2px solid #C8102E; }</source>
        <translation>QPushButton { background: white; color: #3A3A3A; border: 1px solid #BDBDBD; border-radius: 22px; font-family: &quot;Helvetica&quot;; font-size: 18px; font-weight: bold; } QPushButton:checked { background: #FFCC00; border-color: #E0A800; color: #2B2B2B; } QPushButton:disabled { color: #B0B0B0; } QPushButton:focus { border: 2px solid #C8102E; }</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent;</source>
        <translation>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>QPushButton { background: #C8102E; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; } QPushButton:pressed { background: #A00D25; } QPushButton:disabled { background: #D9A0A9; color: #F4E3E6; } QPushButton:focus { border: 2px solid #FFCC00; }</source>
        <translation>QPushButton { background: #C8102E; color: white; border: none; border-radius: 6px; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; } QPushButton:pressed { background: #A00D25; } QPushButton:disabled { background: #D9A0A9; color: #F4E3E6; } QPushButton:focus { border: 2px solid #FFCC00; }</translation>
    </message>
    <message>
        <source>#contentUnratableView { background: transparent; }</source>
        <translation>#contentUnratableView { background: transparent; }</translation>
    </message>
    <message>
        <source>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: #C8102E; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>#contentBottomView { background: #E7E7E7; border-top: 1px solid #CFCFCF; }</source>
        <translation>#contentBottomView { background: #E7E7E7; border-top: 1px solid #CFCFCF; }</translation>
    </message>
    <message>
        <source>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 14px; font-weight: bold; background: transparent;</source>
        <translation>color: #2B2B2B; font-family: &quot;Helvetica&quot;; font-size: 14px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>emptyRate.png</source>
        <translation>emptyRate.png</translation>
    </message>
    <message>
        <source>fullRate.png</source>
        <translation>fullRate.png</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 13px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 13px; background: transparent;</translation>
    </message>
</context>
<context>
    <name>HandOver</name>
    <message>
        <source>Til: %1

%2</source>
        <translation>To: %1

%2</translation>
    </message>
</context>
<context>
    <name>HomeViewController</name>
    <message>
        <source>#HomeViewController { background: #F2F2F2; }
#logoLabel { background: transparent; }
#tipsButton, #infoButton { border: none; background: transparent; }
#tipsButton:pressed, #infoButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }
#adTitleLabel { color: white; font-family: &quot;Helvetica&quot;; font-size: 19px; font-weight: bold; background: transparent; }
#adTextLabel { color: #F2F2F2; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#buttonsView { background: transparent; }
#viewMenu { background: transparent; }
#scrollMenu { background: transparent; }
#scrollMenuContent { background: transparent; }
#loyaltyCardsButton { border-image: url(:/pictures/menuLoyaltyCards.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#promotionButton { border-image: url(:/pictures/menuPromotions.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#myCouponsButton { border-image: url(:/pictures/menuValueCoupons.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#newsButton { border-image: url(:/pictures/menuNews.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#storeFinderButton { border-image: url(:/pictures/menuStoreFinder.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#competitionButton { border-image: url(:/pictures/menuCompetition.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#loyaltyCardsButton:pressed, #promotionButton:pressed, #myCouponsButton:pressed, #newsButton:pressed, #storeFinderButton:pressed, #competitionButton:pressed { color: #C8102E; }
#viewRating { background: #222222; border-top: 1px solid #111111; border-bottom: 1px solid #111111; }
#ratingTitleLabel { color: #FFFFFF; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; background: transparent; }
#ratingTextLabel { color: #E6E6E6; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#viewBottomBar { border-image: url(:/pictures/bottomBar.png) 0 0 0 0 stretch stretch; }
#labelBottomTitle { color: white; font-family: &quot;Helvetica&quot;; font-size: 12px; font-weight: bold; background: transparent; }
#labelBottomText { color: #DDDDDD; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#labelBottomCounter { color: #FFCC00; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent; }
#bottomBarButton { border: none; background: transparent; }
#bottomBarButton:pressed { background: rgba(255, 255, 255, 25); }</source>
        <translation>#HomeViewController { background: #F2F2F2; }
#logoLabel { background: transparent; }
#tipsButton, #infoButton { border: none; background: transparent; }
#tipsButton:pressed, #infoButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }
#adTitleLabel { color: white; font-family: &quot;Helvetica&quot;; font-size: 19px; font-weight: bold; background: transparent; }
#adTextLabel { color: #F2F2F2; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#buttonsView { background: transparent; }
#viewMenu { background: transparent; }
#scrollMenu { background: transparent; }
#scrollMenuContent { background: transparent; }
#loyaltyCardsButton { border-image: url(:/pictures/menuLoyaltyCards.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#promotionButton { border-image: url(:/pictures/menuPromotions.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#myCouponsButton { border-image: url(:/pictures/menuValueCoupons.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#newsButton { border-image: url(:/pictures/menuNews.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#storeFinderButton { border-image: url(:/pictures/menuStoreFinder.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#competitionButton { border-image: url(:/pictures/menuCompetition.png) 0 0 0 0 stretch stretch; padding: 46px 2px 4px 2px; color: #222222; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: bold; }
#loyaltyCardsButton:pressed, #promotionButton:pressed, #myCouponsButton:pressed, #newsButton:pressed, #storeFinderButton:pressed, #competitionButton:pressed { color: #C8102E; }
#viewRating { background: #222222; border-top: 1px solid #111111; border-bottom: 1px solid #111111; }
#ratingTitleLabel { color: #FFFFFF; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; background: transparent; }
#ratingTextLabel { color: #E6E6E6; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#viewBottomBar { border-image: url(:/pictures/bottomBar.png) 0 0 0 0 stretch stretch; }
#labelBottomTitle { color: white; font-family: &quot;Helvetica&quot;; font-size: 12px; font-weight: bold; background: transparent; }
#labelBottomText { color: #DDDDDD; font-family: &quot;Helvetica&quot;; font-size: 11px; font-weight: normal; background: transparent; }
#labelBottomCounter { color: #FFCC00; font-family: &quot;Helvetica&quot;; font-size: 16px; font-weight: bold; background: transparent; }
#bottomBarButton { border: none; background: transparent; }
#bottomBarButton:pressed { background: rgba(255, 255, 255, 25); }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>topBarLogo.png</source>
        <translation>topBarLogo.png</translation>
    </message>
    <message>
        <source>Tips en venn</source>
        <translation>Tell a friend</translation>
    </message>
    <message>
        <source>Om appen</source>
        <translation>About the app</translation>
    </message>
    <message>
        <source>homeAd.png</source>
        <translation>homeAd.png</translation>
    </message>
    <message>
        <source>Caffè Lumeno</source>
        <translation>Caffè Lumeno</translation>
    </message>
    <message>
        <source>Lojalitetskort</source>
        <translation>Loyalty cards</translation>
    </message>
    <message>
        <source>Tilbud</source>
        <translation>Offers</translation>
    </message>
    <message>
        <source>Verdikuponger</source>
        <translation>Value coupons</translation>
    </message>
    <message>
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Finn butikk</source>
        <translation>Find a store</translation>
    </message>
    <message>
        <source>Først til
Korvo Store</source>
        <translation>First to
Korvo Store</translation>
    </message>
    <message>
        <source>Gi poeng</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Bursdagsklubben</source>
        <translation>Birthday club</translation>
    </message>
    <message>
        <source>Antall dager til bursdagsgave:</source>
        <translation>Days until your birthday gift:</translation>
    </message>
    <message>
        <source>Gratulerer! Bursdagskupong kommer!</source>
        <translation>Congratulations! Your birthday coupon is on its way!</translation>
    </message>
    <message>
        <source>Du har ingen lojalitetskort akkurat nå</source>
        <translation>You don&apos;t have any loyalty cards right now</translation>
    </message>
    <message>
        <source>Du har ingen tilbud akkurat nå</source>
        <translation>You don&apos;t have any offers right now</translation>
    </message>
    <message>
        <source>Du har ingen verdikuponger akkurat nå</source>
        <translation>You don&apos;t have any value coupons right now</translation>
    </message>
    <message>
        <source>Først til Korvo Store</source>
        <translation>First to Korvo Store</translation>
    </message>
    <message>
        <source>Det er ingen Først til Korvo Store aktiviteter nå. Følg med!</source>
        <translation>There are no First to Korvo Store activities right now. Stay tuned!</translation>
    </message>
    <message>
        <source>Det er ingen nyheter nå</source>
        <translation>There is no news right now</translation>
    </message>
    <message>
        <source>Sjekk ut Korvo Store på iPhone, iPod Touch og Android!</source>
        <translation>Check out Korvo Store on iPhone, iPod Touch and Android!</translation>
    </message>
    <message>
        <source>Hei! &lt;br&gt;&lt;br&gt;Jeg anbefaler denne applikasjonen fra Korvo Store. Lojalitetskort, gode tilbud, nyheter samt butikkfinner er bare noen av godbitene!&lt;br&gt;&lt;br&gt;Last ned her: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>Hi! &lt;br&gt;&lt;br&gt;I recommend this app from Korvo Store. Loyalty cards, great offers, news and a store finder are just some of the treats!&lt;br&gt;&lt;br&gt;Download it here: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>InfoViewController</name>
    <message>
        <source>#InfoViewController { background: #F2F2F2; }</source>
        <translation>#InfoViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>InfoBackground.png</source>
        <translation>InfoBackground.png</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</translation>
    </message>
    <message>
        <source>Har du spørsmål eller innspill til appen? Vi hører gjerne fra deg.</source>
        <translation>Questions or ideas about the app? We&apos;d love to hear from you.</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; border: none; border-radius: 6px; background: #222222;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; border: none; border-radius: 6px; background: #222222;</translation>
    </message>
    <message>
        <source>Gi oss tilbakemelding</source>
        <translation>Send us feedback</translation>
    </message>
    <message>
        <source>Om apputvikleren</source>
        <translation>About the developer</translation>
    </message>
    <message>
        <source>Om kupongtjenesten Redire</source>
        <translation>About the Redire coupon service</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Du trenger en epostkonto for å bruke denne funksjonen. 
Gi oss gjerne tilbakemeldinger på </source>
        <translation>You need an email account to use this feature. 
You are welcome to send us feedback at </translation>
    </message>
    <message>
        <source>Nettsiden åpnes i nettleseren</source>
        <translation>The web page opens in your browser</translation>
    </message>
</context>
<context>
    <name>MailComposeViewController</name>
    <message>
        <source>Til: %1
Emne: %2

%3</source>
        <translation>To: %1
Subject: %2

%3</translation>
    </message>
    <message>
        <source>E-postadresse</source>
        <translation>Email address</translation>
    </message>
    <message>
        <source>Til:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Emne:</source>
        <translation>Subject:</translation>
    </message>
</context>
<context>
    <name>MessageComposeViewController</name>
    <message>
        <source>Telefonnummer</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Til:</source>
        <translation>To:</translation>
    </message>
</context>
<context>
    <name>NewsViewController</name>
    <message>
        <source>#NewsViewController { background: #F2F2F2; }</source>
        <translation>#NewsViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>QScrollArea { background: transparent; } QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 1px 2px 0; } QScrollBar::handle:vertical { background: rgba(255, 255, 255, 200); border: 1px solid rgba(0, 0, 0, 40); border-radius: 3px; min-height: 24px; } QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; } QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }</source>
        <translation>QScrollArea { background: transparent; } QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 1px 2px 0; } QScrollBar::handle:vertical { background: rgba(255, 255, 255, 200); border: 1px solid rgba(0, 0, 0, 40); border-radius: 3px; min-height: 24px; } QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; } QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }</translation>
    </message>
    <message>
        <source>background: transparent;</source>
        <translation>background: transparent;</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; background: transparent;</translation>
    </message>
    <message>
        <source>Applikasjonen trenger nettverksforbindelse for å fungere</source>
        <translation>The app needs a network connection to work</translation>
    </message>
</context>
<context>
    <name>OfflineWarningView</name>
    <message>
        <source>#OfflineWarningView { border-image: url(:/pictures/offlineBanner.png) 0 0 0 0 stretch stretch; }</source>
        <translation>#OfflineWarningView { border-image: url(:/pictures/offlineBanner.png) 0 0 0 0 stretch stretch; }</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 13px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Ingen internettforbindelse</source>
        <translation>No internet connection</translation>
    </message>
</context>
<context>
    <name>PlaceholderViewController</name>
    <message>
        <source>#PlaceholderViewController { background: #F2F2F2; }</source>
        <translation>#PlaceholderViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Korvo Store</source>
        <translation>Korvo Store</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: normal; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: normal; background: transparent;</translation>
    </message>
    <message>
        <source>Kommer snart.</source>
        <translation>Coming soon.</translation>
    </message>
</context>
<context>
    <name>PrivacyViewController</name>
    <message>
        <source>#PrivacyViewController { background: #F2F2F2; }</source>
        <translation>#PrivacyViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 17px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Personvern</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>QScrollArea { background: transparent; }</source>
        <translation>QScrollArea { background: transparent; }</translation>
    </message>
    <message>
        <source>background: transparent;</source>
        <translation>background: transparent;</translation>
    </message>
    <message>
        <source>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</source>
        <translation>color: #3A3A3A; font-family: &quot;Helvetica&quot;; font-size: 14px; background: transparent;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Personvern i Korvo Store-appen&lt;/b&gt;&lt;/p&gt;
&lt;p&gt;Når du registrerer deg som medlem, lagrer appen og Korvo Store disse opplysningene om deg:&lt;/p&gt;
&lt;p&gt;• &lt;b&gt;Mobilnummeret ditt.&lt;/b&gt; Det er medlemsnummeret ditt hos oss, og vi sender bekreftelseskoden til det på SMS.&lt;br&gt;
• &lt;b&gt;Fødselsdatoen din,&lt;/b&gt; slik at du får bursdagstilbudet ditt. Den kan ikke endres etter registreringen.&lt;br&gt;
• &lt;b&gt;Postnummeret ditt,&lt;/b&gt; hvis du oppgir det, slik at vi kan gi deg tilbud fra butikkene der du bor.&lt;br&gt;
• &lt;b&gt;En identifikator for denne installasjonen av appen,&lt;/b&gt; som knytter medlemskapet, kupongene og stemplene dine til telefonen.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Kuponger og lojalitetskort.&lt;/b&gt; Appen henter kupongene dine fra Korvo Store og tar vare på en kopi på telefonen, slik at du ser dem også uten nettverk. Stempler og verdikuponger hører til medlemskapet ditt, så du mister dem ikke om du bytter telefon.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Kaffevurderinger.&lt;/b&gt; Når du gir poeng til en kopp kaffe, lagres vurderingen sammen med butikken og tidspunktet. Andre ser bare gjennomsnittet for hver butikk, aldri hvem som har gitt poengene.&lt;/p&gt;
&lt;p&gt;Vi selger ikke opplysningene dine og deler dem bare med dem som driver tjenesten for oss.&lt;/p&gt;
&lt;p&gt;Logger du ut, slettes medlemsopplysningene og kupongene fra telefonen. Vil du at vi også skal slette medlemskapet ditt hos oss, kan du kontakte kundeservice.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Privacy in the Korvo Store app&lt;/b&gt;&lt;/p&gt;
&lt;p&gt;When you sign up as a member, the app and Korvo Store keep these details about you:&lt;/p&gt;
&lt;p&gt;• &lt;b&gt;Your mobile number.&lt;/b&gt; It is your membership number with us, and we text the confirmation code to it.&lt;br&gt;
• &lt;b&gt;Your date of birth,&lt;/b&gt; so that you get your birthday offer. It cannot be changed after you register.&lt;br&gt;
• &lt;b&gt;Your postcode,&lt;/b&gt; if you give it, so that we can send you offers from the stores where you live.&lt;br&gt;
• &lt;b&gt;An identifier for this installation of the app,&lt;/b&gt; which links your membership, coupons and stamps to the phone.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Coupons and loyalty cards.&lt;/b&gt; The app fetches your coupons from Korvo Store and keeps a copy on the phone, so you can see them without a network too. Stamps and value coupons belong to your membership, so you don&apos;t lose them if you change phones.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Coffee ratings.&lt;/b&gt; When you rate a cup of coffee, the rating is stored together with the store and the time. Others only see the average for each store, never who gave the points.&lt;/p&gt;
&lt;p&gt;We don&apos;t sell your details and only share them with those who run the service for us.&lt;/p&gt;
&lt;p&gt;If you log out, your membership details and coupons are deleted from the phone. If you also want us to delete your membership, please contact customer service.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 16px; } QPushButton:disabled { background: transparent; }</translation>
    </message>
</context>
<context>
    <name>ProgressionScreenViewController</name>
    <message>
        <source>#ProgressionScreenViewController { background: #F2F2F2; }</source>
        <translation>#ProgressionScreenViewController { background: #F2F2F2; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>QPushButton { border: none; background: transparent; } QPushButton:pressed, QPushButton:focus { background: rgba(0, 0, 0, 40); border-radius: 16px; }</source>
        <translation>QPushButton { border: none; background: transparent; } QPushButton:pressed, QPushButton:focus { background: rgba(0, 0, 0, 40); border-radius: 16px; }</translation>
    </message>
    <message>
        <source>color: #222222; font-size: 18px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #222222; font-size: 18px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>color: #777777; font-size: 13px; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #777777; font-size: 13px; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>givePointsTabBar.png</source>
        <translation>givePointsTabBar.png</translation>
    </message>
    <message>
        <source>givePointsTabBarHighlighted.png</source>
        <translation>givePointsTabBarHighlighted.png</translation>
    </message>
    <message>
        <source>color: #C8102E; font-size: 36px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #C8102E; font-size: 36px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>color: #222222; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #222222; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>Utvikling de siste 8 ukene</source>
        <translation>The last 8 weeks</translation>
    </message>
    <message>
        <source>#graphPanel { background: #1E1E1E; border-radius: 6px; }</source>
        <translation>#graphPanel { background: #1E1E1E; border-radius: 6px; }</translation>
    </message>
    <message>
        <source>color: #777777; font-size: 11px; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: #777777; font-size: 11px; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
    <message>
        <source>Hvert punkt er ukens gjennomsnitt, eldste uke til venstre. Øverste linje er 5 poeng, nederste 0.</source>
        <translation>Each point is the week&apos;s average, oldest week on the left. The top line is 5 points, the bottom 0.</translation>
    </message>
</context>
<context>
    <name>SocialComposeViewController</name>
    <message>
        <source>Del</source>
        <translation>Share</translation>
    </message>
</context>
<context>
    <name>SplashViewController</name>
    <message>
        <source>#SplashViewController { background: #9E0B23; }</source>
        <translation>#SplashViewController { background: #9E0B23; }</translation>
    </message>
    <message>
        <source>Default@2x.png</source>
        <translation>Default@2x.png</translation>
    </message>
</context>
<context>
    <name>StoreCalloutRatingBadge</name>
    <message>
        <source>#StoreCalloutRatingBadge { background: #C8102E; border-radius: 4px; }</source>
        <translation>#StoreCalloutRatingBadge { background: #C8102E; border-radius: 4px; }</translation>
    </message>
    <message>
        <source>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</source>
        <translation>color: white; font-size: 15px; font-weight: bold; font-family: &quot;Helvetica&quot;; background: transparent;</translation>
    </message>
</context>
<context>
    <name>VideoViewController</name>
    <message>
        <source>#VideoViewController { background: black; }</source>
        <translation>#VideoViewController { background: black; }</translation>
    </message>
    <message>
        <source>topBar.png</source>
        <translation>topBar.png</translation>
    </message>
    <message>
        <source>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</source>
        <translation>color: white; font-family: &quot;Helvetica&quot;; font-size: 15px; font-weight: bold; background: transparent;</translation>
    </message>
    <message>
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
</context>
</TS>
