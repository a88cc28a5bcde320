<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tallivo [--help | --version]
  or:  tallivo [--] [FILE]
A desktop tape calculator. It opens its window, showing the tape saved in
FILE (a .tallivo file) when one is given.

  -h, --help     show this help and exit
      --version  show the version and exit
      --         end the options: what follows is the FILE, even if it
                 starts with -

Qt&apos;s own options, such as -platform NAME, -display DISPLAY, -style NAME and
-session ID, are passed on to Qt. The keyboard map is in tallivo(1).
</source>
        <translation>Utilisation&#xa0;: tallivo [--help | --version]
         ou&#xa0;: tallivo [--] [FICHIER]
Une calculatrice imprimante de bureau. Elle ouvre sa fenêtre et y montre la bande
enregistrée dans FICHIER (un fichier .tallivo) s&apos;il est donné.

  -h, --help     afficher cette aide et quitter
      --version  afficher la version et quitter
      --         fin des options&#xa0;: ce qui suit est le FICHIER, même s&apos;il
                 commence par -

Les options propres à Qt, comme -platform NOM, -display AFFICHAGE, -style NOM et
-session ID, sont transmises à Qt. Les touches du clavier sont décrites dans tallivo(1).
</translation>
    </message>
    <message>
        <source>Try &apos;tallivo --help&apos; for more information.</source>
        <translation>Saisissez «&#xa0;tallivo --help&#xa0;» pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>argument inattendu</translation>
    </message>
    <message>
        <source>unrecognized option</source>
        <translation>option non reconnue</translation>
    </message>
    <message>
        <source>missing value after option</source>
        <translation>valeur manquante après l&apos;option</translation>
    </message>
</context>
<context>
    <name>Correction</name>
    <message>
        <source>Select a line of the tape first</source>
        <translation>Sélectionnez d&apos;abord une ligne de la bande</translation>
    </message>
    <message>
        <source>A line from an earlier run cannot be changed</source>
        <translation>Une ligne d&apos;une session précédente ne peut pas être modifiée</translation>
    </message>
    <message>
        <source>The calculator worked out this line: change the amounts above it</source>
        <translation>Cette ligne a été calculée : modifiez les montants au-dessus</translation>
    </message>
    <message>
        <source>Only a + or − line can change its sign</source>
        <translation>Seule une ligne + ou − peut changer de signe</translation>
    </message>
    <message>
        <source>An item goes in with +, −, ×, ÷ or =</source>
        <translation>Un article s&apos;insère avec +, −, ×, ÷ ou =</translation>
    </message>
    <message>
        <source>Type an amount</source>
        <translation>Saisissez un montant</translation>
    </message>
    <message>
        <source>A note has at most %1 characters</source>
        <translation>Une note compte au plus %1 caractères</translation>
    </message>
    <message>
        <source>Insert Item Before</source>
        <translation>Insérer un article avant</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Montant :</translation>
    </message>
    <message>
        <source>&amp;Operation:</source>
        <translation>&amp;Opération :</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>&amp;Note (empty removes it):</source>
        <translation>&amp;Note (vide pour la retirer) :</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>The file is not a saved tape.</source>
        <translation>Le fichier n&apos;est pas une bande enregistrée.</translation>
    </message>
    <message>
        <source>The tape was saved by a newer version of the program.</source>
        <translation>La bande a été enregistrée par une version plus récente du programme.</translation>
    </message>
    <message>
        <source>A line is not valid UTF-8 text.</source>
        <translation>Une ligne n&apos;est pas du texte UTF-8 valide.</translation>
    </message>
    <message>
        <source>A line holds a control character.</source>
        <translation>Une ligne contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>A line is of no kind a saved tape has.</source>
        <translation>Une ligne n&apos;est d&apos;aucun type qu&apos;une bande enregistrée contient.</translation>
    </message>
    <message>
        <source>A line stands where it cannot.</source>
        <translation>Une ligne se trouve là où elle ne peut pas être.</translation>
    </message>
    <message>
        <source>A line&apos;s values are not written as they must be.</source>
        <translation>Les valeurs d&apos;une ligne ne sont pas écrites comme il le faut.</translation>
    </message>
    <message>
        <source>A line names no key of the calculator.</source>
        <translation>Une ligne ne nomme aucune touche de la calculatrice.</translation>
    </message>
    <message>
        <source>A number is out of its range.</source>
        <translation>Un nombre est hors de sa plage.</translation>
    </message>
    <message>
        <source>A note is longer than 200 characters.</source>
        <translation>Une note dépasse 200 caractères.</translation>
    </message>
    <message>
        <source>A mark, note or selection is repeated or out of order.</source>
        <translation>Une marque, une note ou une sélection est répétée ou hors d&apos;ordre.</translation>
    </message>
    <message>
        <source>The file holds a second tape&apos;s first line.</source>
        <translation>Le fichier contient la première ligne d&apos;une seconde bande.</translation>
    </message>
    <message>
        <source>The file stops before its end: it was cut short.</source>
        <translation>Le fichier s&apos;arrête avant sa fin : il a été tronqué.</translation>
    </message>
    <message>
        <source>The file goes on after its end.</source>
        <translation>Le fichier continue après sa fin.</translation>
    </message>
    <message>
        <source>The file or its folder does not exist.</source>
        <translation>Le fichier ou son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission refusée.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The file is too large to be a saved tape.</source>
        <translation>Le fichier est trop grand pour être une bande enregistrée.</translation>
    </message>
    <message>
        <source>The file could not be read or written.</source>
        <translation>Le fichier n&apos;a pas pu être lu ou écrit.</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>Open Tape</source>
        <translation>Ouvrir une bande</translation>
    </message>
    <message>
        <source>Tallivo tape (*.tallivo)</source>
        <translation>Bande Tallivo (*.tallivo)</translation>
    </message>
    <message>
        <source>Amounts (*.txt *.csv)</source>
        <translation>Montants (*.txt *.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The tape %1 was not opened: %2</source>
        <translation>La bande %1 n&apos;a pas été ouverte : %2</translation>
    </message>
    <message>
        <source>The tape %1 is no longer there; it is taken off the recent tapes.</source>
        <translation>La bande %1 n&apos;existe plus ; elle est retirée des bandes récentes.</translation>
    </message>
    <message>
        <source>The tape was not saved in %1: %2</source>
        <translation>La bande n&apos;a pas été enregistrée dans %1 : %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>It presses a key it may not.</source>
        <translation>Il appuie sur une touche interdite.</translation>
    </message>
    <message>
        <source>It holds an amount that is none.</source>
        <translation>Il contient un montant qui n&apos;en est pas un.</translation>
    </message>
    <message>
        <source>It holds no decimal setting.</source>
        <translation>Il contient un réglage décimal invalide.</translation>
    </message>
    <message>
        <source>It holds no amount.</source>
        <translation>Il ne contient aucun montant.</translation>
    </message>
    <message>
        <source>It holds more than %1 amounts.</source>
        <translation>Il contient plus de %1 montants.</translation>
    </message>
    <message>
        <source>Line %1: the CSV is broken.</source>
        <translation>Ligne %1 : le CSV est défectueux.</translation>
    </message>
    <message>
        <source>It marks or notes a line the tape lacks.</source>
        <translation>Il marque ou annote une ligne absente de la bande.</translation>
    </message>
</context>
<context>
    <name>Face</name>
    <message>
        <source> Float </source>
        <translation> Virgule flottante </translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Virgule flottante</translation>
    </message>
    <message>
        <source> Fixed 3 </source>
        <translation> 3 décimales </translation>
    </message>
    <message>
        <source>Fixed 3</source>
        <translation>3 décimales</translation>
    </message>
    <message>
        <source> Fixed 2 </source>
        <translation> 2 décimales </translation>
    </message>
    <message>
        <source>Fixed 2</source>
        <translation>2 décimales</translation>
    </message>
    <message>
        <source> Fixed 1 </source>
        <translation> 1 décimale </translation>
    </message>
    <message>
        <source>Fixed 1</source>
        <translation>1 décimale</translation>
    </message>
    <message>
        <source> Fixed 0 </source>
        <translation> Sans décimale </translation>
    </message>
    <message>
        <source>Fixed 0</source>
        <translation>Sans décimale</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source> Clear Memory (l) </source>
        <translation> Effacer la mémoire (l) </translation>
    </message>
    <message>
        <source>Clear Memory</source>
        <translation>Effacer la mémoire</translation>
    </message>
    <message>
        <source> Recall Memory (r)</source>
        <translation> Rappel de la mémoire (r)</translation>
    </message>
    <message>
        <source>Recall Memory</source>
        <translation>Rappel de la mémoire</translation>
    </message>
    <message>
        <source> Backspace </source>
        <translation> Retour arrière </translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Opérateur</translation>
    </message>
    <message>
        <source> Print (p) </source>
        <translation> Imprimer (p) </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source> Subtract from Memory (&lt;)  </source>
        <translation> Soustraire de la mémoire (&lt;)  </translation>
    </message>
    <message>
        <source>Subtract from Memory</source>
        <translation>Soustraire de la mémoire</translation>
    </message>
    <message>
        <source> Add to Memory (&gt;) </source>
        <translation> Ajouter à la mémoire (&gt;) </translation>
    </message>
    <message>
        <source>Add to Memory</source>
        <translation>Ajouter à la mémoire</translation>
    </message>
    <message>
        <source> Sub Total (s) </source>
        <translation> Sous-total (s) </translation>
    </message>
    <message>
        <source>Sub Total</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source> Grand Total (g) </source>
        <translation> Total (g) </translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source> Percent </source>
        <translation> Pourcentage </translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source> Subtract </source>
        <translation> Moins </translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source> Add </source>
        <translation> Plus </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source> Clear All (c) </source>
        <translation> Tout effacer (c) </translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source> Divide </source>
        <translation> Divisé par </translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Divisé par</translation>
    </message>
    <message>
        <source> Equals </source>
        <translation> Égal </translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source> Times </source>
        <translation> Multiplié par </translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Multiplié par</translation>
    </message>
    <message>
        <source> Clear Entry (e) </source>
        <translation> Effacer la saisie (e) </translation>
    </message>
    <message>
        <source>Clear Entry</source>
        <translation>Effacer la saisie</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Open Menu</source>
        <translation>Ouvrir le menu</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy &amp;Tape</source>
        <translation>Copier la &amp;bande</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>P&amp;rint…</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>Keep on T&amp;op</source>
        <translation>Toujours au &amp;premier plan</translation>
    </message>
    <message>
        <source>&amp;Keep Tape Between Runs</source>
        <translation>Conserver la bande d&apos;une &amp;session à l&apos;autre</translation>
    </message>
    <message>
        <source>Not available on Wayland: the desktop alone decides which window stays on top</source>
        <translation>Indisponible sous Wayland&#xa0;: seul le bureau y décide quelle fenêtre reste au premier plan</translation>
    </message>
    <message>
        <source>&amp;Edit Amount…</source>
        <translation>&amp;Modifier le montant…</translation>
    </message>
    <message>
        <source>Change &amp;+ / −</source>
        <translation>Changer le signe &amp;+ / −</translation>
    </message>
    <message>
        <source>&amp;Void Item</source>
        <translation>Supprimer l&apos;ar&amp;ticle</translation>
    </message>
    <message>
        <source>&amp;Insert Item Before…</source>
        <translation>Insérer un article a&amp;vant…</translation>
    </message>
    <message>
        <source>Add &amp;Note…</source>
        <translation>Ajouter une &amp;note…</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Paste A&amp;mounts</source>
        <translation>Co&amp;ller des montants</translation>
    </message>
    <message>
        <source>Ne&amp;w Tape</source>
        <translation>Nouv&amp;elle bande</translation>
    </message>
    <message>
        <source>Open Tape…</source>
        <translation>Ouvrir une ban&amp;de…</translation>
    </message>
    <message>
        <source>Recent Tapes</source>
        <translation>Bandes récentes</translation>
    </message>
    <message>
        <source>&amp;Save Tape</source>
        <translation>En&amp;registrer la bande</translation>
    </message>
    <message>
        <source>Save Tape &amp;As…</source>
        <translation>Enre&amp;gistrer la bande sous…</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Nothing to paste</source>
        <translation>Rien à coller</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Pas un nombre&#xa0;: %1</translation>
    </message>
    <message>
        <source>Too large: %1</source>
        <translation>Trop grand&#xa0;: %1</translation>
    </message>
    <message>
        <source>No more amounts fit on this tape: start a new tape</source>
        <translation>Cette bande ne prend plus de montants&#xa0;: commencez une nouvelle bande</translation>
    </message>
    <message>
        <source>Line %1 is not an amount: %2</source>
        <translation>La ligne %1 n&apos;est pas un montant : %2</translation>
    </message>
    <message>
        <source>More than %1 amounts</source>
        <translation>Plus de %1 montants</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>The tape was not printed.</source>
        <translation>La bande n&apos;a pas été imprimée.</translation>
    </message>
    <message>
        <source>The tape was not saved.</source>
        <translation>La bande n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>The printer %1 refused the job: %2</source>
        <translation>L&apos;imprimante %1 a refusé la tâche&#xa0;: %2</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Save Tape As</source>
        <translation>Enregistrer la bande sous</translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation>Impossible de commencer une nouvelle page.</translation>
    </message>
    <message>
        <source>The printer %1 could not be used.</source>
        <translation>Impossible d&apos;utiliser l&apos;imprimante %1.</translation>
    </message>
    <message>
        <source>Tallivo tape</source>
        <translation>Bande Tallivo</translation>
    </message>
    <message>
        <source>The file %1 could not be written: the disk is full.</source>
        <translation>Impossible d&apos;écrire le fichier %1&#xa0;: le disque est plein.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2.</source>
        <translation>Impossible d&apos;écrire le fichier %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>SessionKeeper</name>
    <message>
        <source>a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is not a stored tape</source>
        <translation>le fichier n&apos;est pas une bande enregistrée</translation>
    </message>
    <message>
        <source>it was stored by another version of Tallivo</source>
        <translation>le fichier a été enregistré par une autre version de Tallivo</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>le fichier est endommagé</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>son dossier est en lecture seule</translation>
    </message>
    <message>
        <source>the file may grow no larger</source>
        <translation>le fichier ne peut plus grossir</translation>
    </message>
    <message>
        <source>it could not be written (%1)</source>
        <translation>le fichier n&apos;a pas pu être écrit (%1)</translation>
    </message>
    <message>
        <source>Another Tallivo window keeps the tape</source>
        <translation>Une autre fenêtre Tallivo conserve la bande</translation>
    </message>
    <message>
        <source>The tape is not being kept: another Tallivo window keeps it</source>
        <translation>La bande n&apos;est pas conservée&#xa0;: une autre fenêtre Tallivo la conserve</translation>
    </message>
    <message>
        <source>it could not be read: %1</source>
        <translation>le fichier n&apos;a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The stored tape could not be brought back: %1.</source>
        <translation>La bande enregistrée n&apos;a pas pu être restaurée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>

Tallivo starts with an empty tape. The file was moved to %1.</source>
        <translation>

Tallivo démarre avec une bande vide. Le fichier a été déplacé vers %1.</translation>
    </message>
    <message>
        <source>

Tallivo starts with an empty tape and keeps nothing in this run. The file could not be moved aside and stays at %1.</source>
        <translation>

Tallivo démarre avec une bande vide et ne conserve rien cette fois-ci. Le fichier n&apos;a pas pu être mis de côté et reste à l&apos;emplacement %1.</translation>
    </message>
    <message>
        <source>Keep Tape Between Runs</source>
        <translation>Conserver la bande d&apos;une session à l&apos;autre</translation>
    </message>
    <message>
        <source>Forget the stored tape?

Yes deletes it now. No leaves it stored as it is until the tape is kept again, which stores the tape shown then.</source>
        <translation>Oublier la bande enregistrée&#xa0;?

Oui la supprime maintenant. Non la laisse enregistrée telle quelle jusqu&apos;à ce que la bande soit de nouveau conservée, ce qui enregistre alors la bande affichée à ce moment-là.</translation>
    </message>
    <message>
        <source>The tape is not being kept: %1</source>
        <translation>La bande n&apos;est pas conservée&#xa0;: %1</translation>
    </message>
    <message>
        <source>The tape is being kept again</source>
        <translation>La bande est de nouveau conservée</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>tape cleared</source>
        <translation>bande effacée</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>memory</source>
        <translation>mémoire</translation>
    </message>
    <message>
        <source>memory cleared</source>
        <translation>mémoire effacée</translation>
    </message>
    <message>
        <source>total</source>
        <translation>total</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>blank line</source>
        <translation>ligne vide</translation>
    </message>
    <message>
        <source>corrected, was</source>
        <translation>corrigé, était</translation>
    </message>
    <message>
        <source>added by a correction</source>
        <translation>ajoutée par une correction</translation>
    </message>
    <message>
        <source>was %1</source>
        <translation>était %1</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Window Menu</source>
        <translation>Menu de la fenêtre</translation>
    </message>
</context>
</TS>
