<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nb_NO">
<context>
    <name>AllReviewsViewController</name>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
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
        <source>Vi finner ikke posisjonen din. Slå på stedstjenester for Korvo Store for å se butikkene nær deg.</source>
        <translation>We can&apos;t find your location. Turn on location services for Korvo Store to see the stores near you.</translation>
    </message>
</context>
<context>
    <name>BirthdayViewController</name>
    <message>
        <source>Medlem</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Bli medlem og få bursdagstilbud, digitale lojalitetskort og unike tilbud.</source>
        <translation>Become a member and get birthday offers, digital loyalty cards and exclusive deals.</translation>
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
        <source>Du er registrert som medlem</source>
        <translation>You are a registered member</translation>
    </message>
    <message>
        <source>Mobilnummer:</source>
        <translation>Mobile:</translation>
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
        <source>Velg fødselsdato</source>
        <translation>Your date of birth</translation>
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
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Ferdig</source>
        <translation>Done</translation>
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
        <source>Åpne i nettleser</source>
        <translation>Open in browser</translation>
    </message>
</context>
<context>
    <name>CaffeLumenoViewController</name>
    <message>
        <source>Caffè Lumeno</source>
        <translation>Caffè Lumeno</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ConfirmationViewController</name>
    <message>
        <source>Gratulerer!</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>Du har fått en bonuskupong.</source>
        <translation>You&apos;ve got a bonus coupon.</translation>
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
        <source>Del vurderingen din</source>
        <translation>Share your rating</translation>
    </message>
    <message>
        <source>Del på Facebook</source>
        <translation>Share on Facebook</translation>
    </message>
    <message>
        <source>Del på Twitter</source>
        <translation>Share on Twitter</translation>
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
        <source>Jeg vurderte nettopp en kopp Caffè Lumeno fra %@ som %@</source>
        <translation>I just rated a cup of Caffè Lumeno from %@ as %@</translation>
    </message>
</context>
<context>
    <name>CouponView</name>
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
        <source>Oppdater</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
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
        <source>Finn butikk</source>
        <translation>Find a store</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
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
        <source>Vis min posisjon</source>
        <translation>Show my location</translation>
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
        <source>Min plassering</source>
        <translation>My location</translation>
    </message>
</context>
<context>
    <name>GivePointsViewController</name>
    <message>
        <source>Gi poeng</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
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
        <source>Tips en venn</source>
        <translation>Tell a friend</translation>
    </message>
    <message>
        <source>Om appen</source>
        <translation>About the app</translation>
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
    <message>
        <source>Korvo Store</source>
        <translation>Korvo Store</translation>
    </message>
</context>
<context>
    <name>InfoViewController</name>
    <message>
        <source>Har du spørsmål eller innspill til appen? Vi hører gjerne fra deg.</source>
        <translation>Questions or ideas about the app? We&apos;d love to hear from you.</translation>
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
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>OfflineWarningView</name>
    <message>
        <source>Ingen internettforbindelse</source>
        <translation>No internet connection</translation>
    </message>
</context>
<context>
    <name>PlaceholderViewController</name>
    <message>
        <source>Korvo Store</source>
        <translation>Korvo Store</translation>
    </message>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Kommer snart.</source>
        <translation>Coming soon.</translation>
    </message>
</context>
<context>
    <name>PrivacyViewController</name>
    <message>
        <source>Personvern</source>
        <translation>Privacy</translation>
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
</context>
<context>
    <name>ProgressionScreenViewController</name>
    <message>
        <source>Lukk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Utvikling de siste 8 ukene</source>
        <translation>The last 8 weeks</translation>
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
    <name>VideoViewController</name>
    <message>
        <source>Nyheter</source>
        <translation>News</translation>
    </message>
</context>
</TS>
