<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="it_IT">
<context>
    <name>Animation</name>
    <message>
        <source>l&apos;animazione non ha fotogrammi.</source>
        <translation>the animation has no frames.</translation>
    </message>
    <message>
        <source>un fotogramma è vuoto.</source>
        <translation>a frame is empty.</translation>
    </message>
    <message>
        <source>i fotogrammi non hanno tutti la stessa misura.</source>
        <translation>the frames are not all the same size.</translation>
    </message>
    <message>
        <source>la durata di un fotogramma non è maggiore di zero.</source>
        <translation>a frame&apos;s duration is not greater than zero.</translation>
    </message>
    <message>
        <source>L&apos;animazione non è stata salvata: </source>
        <translation>The animation was not saved: </translation>
    </message>
    <message>
        <source>un GIF non può superare 65535 pixel per lato.</source>
        <translation>a GIF cannot exceed 65535 pixels a side.</translation>
    </message>
    <message>
        <source>errore del GIF (%1).</source>
        <translation>GIF error (%1).</translation>
    </message>
    <message>
        <source>la codifica del video non è riuscita (%1).</source>
        <translation>the video encoding failed (%1).</translation>
    </message>
    <message>
        <source>le librerie FFmpeg di questo sistema non hanno un codificatore H.264: salvare l&apos;animazione come WebM o come GIF.</source>
        <translation>this system&apos;s FFmpeg libraries have no H.264 encoder: save the animation as WebM or as GIF.</translation>
    </message>
    <message>
        <source>le librerie FFmpeg di questo sistema non hanno un codificatore VP9: salvare l&apos;animazione come GIF.</source>
        <translation>this system&apos;s FFmpeg libraries have no VP9 encoder: save the animation as GIF.</translation>
    </message>
</context>
<context>
    <name>Commandline</name>
    <message>
        <source>%1 vuole un valore</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 non prende un valore</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1: l&apos;argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8</source>
        <translation>%1: the argument is not valid UTF-8 text: file names and values are given in UTF-8</translation>
    </message>
    <message>
        <source>%1: il nome della cartella di lavoro non è un testo UTF-8 valido: i nomi dei file e delle cartelle si danno in UTF-8</source>
        <translation>%1: the working folder&apos;s name is not valid UTF-8 text: file and folder names are given in UTF-8</translation>
    </message>
    <message>
        <source>opzione sconosciuta %1 (l&apos;elenco con %2 --help)</source>
        <translation>unknown option %1 (see the list with %2 --help)</translation>
    </message>
    <message>
        <source>argomenti non validi: %1</source>
        <translation>invalid arguments: %1</translation>
    </message>
    <message>
        <source>--%1 si dà una volta sola</source>
        <translation>--%1 is given only once</translation>
    </message>
    <message>
        <source>%1: una sola lezione alla volta</source>
        <translation>%1: only one lesson at a time</translation>
    </message>
    <message>
        <source>%1 si usa solo con --esporta</source>
        <translation>%1 is used only with --export</translation>
    </message>
    <message>
        <source>--esporta: manca il nome del file</source>
        <translation>--export: the file name is missing</translation>
    </message>
    <message>
        <source>--formato: %1 non è un formato; scegliere %2</source>
        <translation>--format: %1 is not a format; choose %2</translation>
    </message>
    <message>
        <source>--esporta -: lo standard output vuole il formato, con --formato</source>
        <translation>--export -: standard output needs the format, given with --format</translation>
    </message>
    <message>
        <source>--esporta: %1: formato sconosciuto; il nome deve finire in %2</source>
        <translation>--export: %1: unknown format; the name must end in %2</translation>
    </message>
    <message>
        <source>--esporta: %1 è la lezione %2: la figura va scritta in un altro file</source>
        <translation>--export: %1 is the lesson %2: write the figure to another file</translation>
    </message>
    <message>
        <source>%1: i disegni sono quelli della lezione %2; i valori di un disegno si danno senza lezione</source>
        <translation>%1: the drawings are those of the lesson %2; a drawing&apos;s values are given without a lesson</translation>
    </message>
    <message>
        <source>--figura: %1 non è una figura; scegliere ellisse, iperbole o parabola</source>
        <translation>--figure: %1 is not a figure; choose ellipse, hyperbola or parabola</translation>
    </message>
    <message>
        <source>%1: %2 non è un numero</source>
        <translation>%1: %2 is not a number</translation>
    </message>
    <message>
        <source>--larghezza: %1 fuori dai limiti: per un PNG un numero intero di pixel da %2 a %3</source>
        <translation>--width: %1 out of range: for a PNG a whole number of pixels from %2 to %3</translation>
    </message>
    <message>
        <source>--larghezza: %1 fuori dai limiti: da %2 a %3 centimetri</source>
        <translation>--width: %1 out of range: from %2 to %3 centimetres</translation>
    </message>
    <message>
        <source>--rapporto: %1 fuori dai limiti: da 0,1 a 10</source>
        <translation>--ratio: %1 out of range: from 0.1 to 10</translation>
    </message>
    <message>
        <source>--rapporto: il PNG sarebbe alto %1 pixel, più di %2</source>
        <translation>--ratio: the PNG would be %1 pixels high, more than %2</translation>
    </message>
    <message>
        <source>--rapporto: il disegno sarebbe alto %1 centimetri, più di %2</source>
        <translation>--ratio: the drawing would be %1 centimetres high, more than %2</translation>
    </message>
    <message>
        <source>non c&apos;è uno schermo a cui collegarsi (DISPLAY non è impostato)</source>
        <translation>there is no screen to connect to (DISPLAY is not set)</translation>
    </message>
    <message>
        <source>lo schermo %1 non risponde</source>
        <translation>the screen %1 does not answer</translation>
    </message>
    <message>
        <source>la piattaforma grafica %1 non si può avviare</source>
        <translation>the graphics platform %1 cannot be started</translation>
    </message>
    <message>
        <source>: le finestre non si possono aprire: </source>
        <translation>: the windows cannot be opened: </translation>
    </message>
    <message>
        <source>; una figura si esporta anche senza schermo, con --esporta</source>
        <translation>; a figure can be exported without a screen, with --export</translation>
    </message>
    <message>
        <source>: la versione non è stata scritta</source>
        <translation>: the version was not written</translation>
    </message>
    <message>
        <source>: l&apos;aiuto non è stato scritto</source>
        <translation>: the help was not written</translation>
    </message>
    <message>
        <source>: errore di scrittura sullo standard output (il disco potrebbe essere pieno).</source>
        <translation>: error writing to standard output (the disk may be full).</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>--lingua: %1 non è una lingua; scegliere it o en</source>
        <translation>--language: %1 is not a language; choose it or en</translation>
    </message>
    <message>
        <source>--foglio e --esporta non si usano insieme: un file alla volta</source>
        <translation>--worksheet and --export are not used together: one file at a time</translation>
    </message>
    <message>
        <source>--foglio: manca il nome del file</source>
        <translation>--worksheet: the file&apos;s name is missing</translation>
    </message>
    <message>
        <source>--foglio: %1: il foglio di lavoro è un PDF; il nome deve finire in .pdf</source>
        <translation>--worksheet: %1: the worksheet is a PDF; the name must end in .pdf</translation>
    </message>
    <message>
        <source>--foglio: manca la lezione da cui fare il foglio (LEZIONE.cono)</source>
        <translation>--worksheet: the lesson to make the worksheet from is missing (LESSON.cono)</translation>
    </message>
    <message>
        <source>--foglio: %1 è la lezione %2: il foglio va scritto in un altro file</source>
        <translation>--worksheet: %1 is the lesson %2: the worksheet goes to another file</translation>
    </message>
    <message>
        <source>--per-pagina: %1: le figure per pagina sono 1, 2, 4 o 6</source>
        <translation>--per-page: %1: the figures a page are 1, 2, 4 or 6</translation>
    </message>
    <message>
        <source>--verticale e --orizzontale non si usano insieme</source>
        <translation>--portrait and --landscape are not used together</translation>
    </message>
    <message>
        <source>--presenta apre le finestre: non si usa con --esporta o --foglio</source>
        <translation>--present opens the windows: it is not used with --export or --worksheet</translation>
    </message>
    <message>
        <source>%1 si usa solo con --foglio</source>
        <translation>%1 is used only with --worksheet</translation>
    </message>
    <message>
        <source>--presenta: manca la lezione da presentare (LEZIONE.cono)</source>
        <translation>--present: the lesson to present is missing (LESSON.cono)</translation>
    </message>
    <message>
        <source>--anima si dà una volta sola</source>
        <translation>--animate is given once only</translation>
    </message>
    <message>
        <source>--anima vuole tre valori: VALORE DA A (per esempio --anima alfa 0 360)</source>
        <translation>--animate wants three values: VALUE FROM TO (for instance --animate alpha 0 360)</translation>
    </message>
    <message>
        <source>%1 si usa solo con --anima</source>
        <translation>%1 is used only with --animate</translation>
    </message>
    <message>
        <source>--anima si usa solo con --esporta</source>
        <translation>--animate is used only with --export</translation>
    </message>
    <message>
        <source>--esporta: %1: un&apos;animazione si scrive in un file che finisce in .gif, .webm, .mp4, .pdf o .tex</source>
        <translation>--export: %1: an animation is written to a file ending in .gif, .webm, .mp4, .pdf or .tex</translation>
    </message>
    <message>
        <source>--anima: %1 non è un valore; scegliere q, m, p, alfa o beta</source>
        <translation>--animate: %1 is not a value; choose q, m, p, alpha or beta</translation>
    </message>
    <message>
        <source>--anima: %1 non è un numero</source>
        <translation>--animate: %1 is not a number</translation>
    </message>
    <message>
        <source>--fotogrammi: %1 fuori dai limiti: un numero intero da 2 a %2</source>
        <translation>--frames: %1 out of bounds: a whole number from 2 to %2</translation>
    </message>
    <message>
        <source>--durata: %1 fuori dai limiti: più di 0 e fino a %2 secondi</source>
        <translation>--duration: %1 out of bounds: more than 0 and up to %2 seconds</translation>
    </message>
    <message>
        <source>--anima: </source>
        <translation>--animate: </translation>
    </message>
    <message>
        <source>Uso: cono-assonometria [LEZIONE.cono]
  o: cono-assonometria --esporta FILE [OPZIONI] [LEZIONE.cono]
  o: cono-assonometria --foglio FILE.pdf [OPZIONI] LEZIONE.cono
  o: cono-assonometria --presenta LEZIONE.cono

Disegna un tronco di cono su ellisse, iperbole o parabola in assonometria.
Senza opzioni apre le finestre del programma.

Opzioni:
  -h, --help           mostra questo aiuto ed esce
      --version        mostra la versione ed esce
      --esporta FILE   scrive il disegno in FILE senza aprire finestre e
                       senza bisogno di uno schermo; il formato viene dal
                       nome: %1 (TikZ per LaTeX)
      --figura FIGURA  ellisse, iperbole o parabola (senza: ellisse)
      --q N            q, lungo l&apos;asse x (senza: 30)
      --m N            m, lungo l&apos;asse y (senza: 15)
      --p N            p, l&apos;altezza lungo l&apos;asse z (senza: 30)
      --alfa N         l&apos;angolo alfa in gradi (senza: 45)
      --beta N         l&apos;angolo beta in gradi (senza: 45)
      --larghezza N    la larghezza del disegno: in pixel per un PNG, un
                       numero intero da %2 a %3 (senza: %4); in
                       centimetri per SVG, PDF e TikZ, da %5 a %6 (senza: %7)
      --rapporto N     l&apos;altezza del disegno divisa per la larghezza, da
                       0,1 a 10, purché l&apos;altezza resti nei limiti della
                       larghezza (senza: 0,639, come la finestra del disegno
                       non ingrandita); i disegni sono in scala con lo
                       stesso rapporto, così una circonferenza resta rotonda
      --legenda        aggiunge la legenda dei disegni
      --nomi-assi      aggiunge i nomi degli assi
      --foglio FILE    scrive in FILE (PDF, A4) il foglio di lavoro della
                       lezione, senza aprire finestre: il titolo e le
                       figure numerate con didascalia, esercizio e righe
                       per la risposta
      --per-pagina N   figure per pagina: 1, 2, 4 o 6 (senza: 4)
      --verticale      pagina verticale (senza: verticale)
      --orizzontale    pagina orizzontale
      --soluzioni      con i valori nella legenda di ogni figura (senza:
                       la versione per lo studente, senza valori)
      --presenta       dopo la calibrazione presenta la lezione a tutto
                       schermo, un passo alla volta
      --anima VALORE DA A  con --esporta, un&apos;animazione: VALORE (q, m, p,
                       alfa o beta) dell&apos;ultimo disegno da DA ad A, in un
                       file .gif, .webm, .mp4, .pdf (una pagina a
                       fotogramma) o .tex (per il pacchetto animate)
      --fotogrammi N   i fotogrammi dell&apos;animazione, da 2 a 1000 (senza: 36)
      --durata SECONDI la durata dell&apos;animazione (senza: 3)
      --scena          tutti i disegni girano insieme; esportati, con gli
                       angoli dell&apos;ultimo
      --assi-con-scala aggiunge gli assi x, y, z con la scala
      --equazioni      aggiunge alla legenda l&apos;equazione di ogni conica

I numeri si scrivono con il punto o con la virgola decimale, 12.5 o 12,5,
qualunque siano le impostazioni regionali.
Ogni opzione si dà una volta sola.
Con una LEZIONE si esportano i suoi disegni, nei loro colori, con la legenda
e i nomi degli assi se la lezione li mostra; senza, un disegno solo, nel
primo colore, con i valori dati e gli altri come la finestra dei parametri
li propone.
Stato d&apos;uscita: 0 se tutto è andato bene, 1 se non si è potuta leggere la
lezione o scrivere il file, 2 per un argomento sbagliato.
Su un terminale l&apos;esportazione dice a che punto è; Ctrl+C la ferma senza
toccare il file che c&apos;era, e la shell dà lo stato 130 (143 per SIGTERM).

Esempio:
  cono-assonometria --esporta cono.pdf --figura iperbole --q 25 --larghezza 8
</source>
        <translation>Usage: cono-assonometria [LESSON.cono]
   or: cono-assonometria --export FILE [OPTIONS] [LESSON.cono]
   or: cono-assonometria --worksheet FILE.pdf [OPTIONS] LESSON.cono
   or: cono-assonometria --present LESSON.cono

Draws a truncated cone over an ellipse, a hyperbola or a parabola in axonometry.
Without options it opens the program&apos;s windows.

Options:
  -h, --help           show this help and exit
      --version        show the version and exit
      --export FILE    write the drawing to FILE without opening windows and
                       without needing a screen; the format comes from the
                       name: %1 (TikZ for LaTeX); - is standard
                       output
      --format FORMAT  the format when the name gives none: png, svg, pdf or
                       tex
      --figure FIGURE  ellipse, hyperbola or parabola (default: ellipse)
      --q N            q, along the x axis (default: 30)
      --m N            m, along the y axis (default: 15)
      --p N            p, the height along the z axis (default: 30)
      --alpha N        the angle alpha in degrees (default: 45)
      --beta N         the angle beta in degrees (default: 45)
      --width N        the drawing&apos;s width: in pixels for a PNG, a whole
                       number from %2 to %3 (default: %4); in
                       centimetres for SVG, PDF and TikZ, from %5 to %6 (default: %7)
      --ratio N        the drawing&apos;s height divided by its width, from
                       0.1 to 10, as long as the height stays within the
                       width&apos;s limits (default: 0.639, as the plot window
                       when not maximised); the drawings are scaled with the
                       same ratio, so a circle stays round
      --legend         add the drawings&apos; legend
      --axis-names     add the axes&apos; names
      --scene          every drawing turns together; exported, at the last
                       one&apos;s angles
      --scaled-axes    add the x, y, z axes with their scale
      --equations      add each conic&apos;s equation to the legend
      --worksheet FILE write the lesson&apos;s worksheet to FILE (PDF, A4),
                       without opening windows: the title and the numbered
                       figures with caption, exercise and lines for the
                       answer
      --per-page N     figures a page: 1, 2, 4 or 6 (default: 4)
      --portrait       portrait pages (default: portrait)
      --landscape      landscape pages
      --solutions      with the values in each figure&apos;s legend (default:
                       the student&apos;s version, without values)
      --present        after the calibration, present the lesson full
                       screen, one step at a time
      --animate VALUE FROM TO  with --export, an animation: VALUE (q, m, p,
                       alpha or beta) of the last drawing from FROM to TO, in
                       a .gif, .webm, .mp4, .pdf (a page a frame) or .tex
                       file (for the animate package)
      --frames N       the animation&apos;s frames, 2 to 1000 (default: 36)
      --duration SECONDS  the animation&apos;s length (default: 3)
      --language LANG  it or en, the language of the windows and of the
                       messages (default: the desktop&apos;s)

Each option has an Italian name too: --esporta, --formato, --figura, --alfa,
--larghezza, --rapporto, --legenda, --nomi-assi, --scena, --assi-con-scala,
--equazioni, --foglio, --per-pagina, --verticale, --orizzontale, --soluzioni,
--presenta, --anima, --fotogrammi, --durata, --lingua.
Numbers are written with a decimal point or a decimal comma, 12.5 or 12,5,
whatever the regional settings.
Each option is given only once.
With a LESSON its drawings are exported, in their colours, with the legend
and the axes&apos; names if the lesson shows them; without one, a single drawing,
in the first colour, with the values given and the others as the parameter
window proposes them.
Exit status: 0 if all went well, 1 if the lesson could not be read or the
file written, 2 for a wrong argument.
On a terminal the export tells how far it has got; Ctrl+C stops it without
touching the file that was there, and the shell gives status 130 (143 for
SIGTERM).

Example:
  cono-assonometria --export cone.pdf --figure hyperbola --q 25 --width 8</translation>
    </message>
    <message>
        <source>--riapri apre le finestre: non si usa con --esporta</source>
        <translation>--reopen opens the windows: it is not used with --export</translation>
    </message>
    <message>
        <source>--riapri riapre l&apos;ultima lezione: %1 non si dà insieme</source>
        <translation>--reopen reopens the last lesson: %1 is not given with it</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Il nome del file è troppo lungo: al massimo %1 caratteri.</source>
        <translation>The file name is too long: %1 characters at most.</translation>
    </message>
    <message>
        <source>Il file «%1» esiste già.
Sostituirlo?</source>
        <translation>The file “%1” already exists.
Replace it?</translation>
    </message>
    <message>
        <source>&amp;Sì</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Larghezza:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>Foglio di lavoro</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>&amp;Figure per pagina:</source>
        <translation>&amp;Figures a page:</translation>
    </message>
    <message>
        <source>&amp;Verticale</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Orizzontale</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>Pagina:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Con le &amp;soluzioni (i valori nella legenda)</source>
        <translation>With the &amp;solutions (the values in the legend)</translation>
    </message>
    <message>
        <source>Salva &amp;PDF...</source>
        <translation>Save &amp;PDF...</translation>
    </message>
    <message>
        <source>S&amp;tampa...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Documents</name>
    <message>
        <source>CONO IN ASSONOMETRIA:</source>
        <translation>CONE IN AXONOMETRY:</translation>
    </message>
    <message>
        <source>Dal Cap. VI – Bis  “SUPERFICI DI ROTAZIONE”.</source>
        <translation>From Ch. VI – Bis  “SURFACES OF REVOLUTION”.</translation>
    </message>
    <message>
        <source>Se OA è il vettore di una ellisse dovrà essere per </source>
        <translation>If OA is the vector of an ellipse, for </translation>
    </message>
    <message>
        <source>o di una iperbole.</source>
        <translation>or of a hyperbola.</translation>
    </message>
    <message>
        <source>o di una parabola </source>
        <translation>or of a parabola </translation>
    </message>
    <message>
        <source>Ad ogni valore di μ si avranno tutti i valori di α, che formeranno una intera figura: per un valore di z=0 è mostrato un cono sul piano XOY avendo per base  la figura base  assegnata (ellisse, iperbole, parabola): la figura base è segnata in nero.</source>
        <translation>Each value of μ gives all the values of α, which make up a whole figure: for a value of z=0 a cone is shown on the XOY plane with  the given base figure  as its base (ellipse, hyperbola, parabola): the base figure is marked in black.</translation>
    </message>
    <message>
        <source>Nel nostro esempio abbiamo posto </source>
        <translation>In our example we have set </translation>
    </message>
    <message>
        <source> per cui si avrà un tronco di cono.</source>
        <translation> so that we get a truncated cone.</translation>
    </message>
    <message>
        <source>I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla figura:sono fissi e normalmente non si variano.</source>
        <translation>The AXONOMETRIC PERSPECTIVE values are those that give the figure movement: they are fixed and normally not varied.</translation>
    </message>
    <message>
        <source>Essi sono nell’ordine dall’alto: 45-45.</source>
        <translation>In order from the top they are: 45-45.</translation>
    </message>
    <message>
        <source>Tuttavia possono essere variati per migliorare la prospettiva.</source>
        <translation>However they can be varied to improve the perspective.</translation>
    </message>
    <message>
        <source>Provare con </source>
        <translation>Try the </translation>
    </message>
    <message>
        <source>VALORI DELLE COSTANTI</source>
        <translation>VALUES OF THE CONSTANTS</translation>
    </message>
    <message>
        <source>IL PARAMETRO (p) è l’altezza Z. Le figure sono a tronco di cono.</source>
        <translation>THE PARAMETER (p) is the height Z. The figures are truncated cones.</translation>
    </message>
    <message>
        <source>La longitudine è la larghezza.  La latitudine è l’ altezza </source>
        <translation>The longitude is the width.  The latitude is the height </translation>
    </message>
    <message>
        <source> 30-15-30 e 30-15-0</source>
        <translation> 30-15-30 and 30-15-0</translation>
    </message>
    <message>
        <source>sen</source>
        <translation>sin</translation>
    </message>
    <message>
        <source>psen</source>
        <translation>p sin</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>cono-assonometria: esporto «%1»: </source>
        <translation>cono-assonometria: exporting “%1”: </translation>
    </message>
    <message>
        <source>cono-assonometria: errore di scrittura sullo standard output: la figura non è stata scritta tutta.</source>
        <translation>cono-assonometria: error writing to standard output: the figure was not written whole.</translation>
    </message>
    <message>
        <source>cono-assonometria: «%1»: esportazione interrotta: il file non è stato scritto.</source>
        <translation>cono-assonometria: “%1”: export stopped: the file was not written.</translation>
    </message>
    <message>
        <source>%1 o %2</source>
        <extracomment>The suffixes listed: &quot;%1&quot; all but the last, joined by commas, &quot;%2&quot; the last.</extracomment>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Disegno SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Pagina PDF A4 con legenda (*.pdf)</source>
        <translation>A4 PDF page with legend (*.pdf)</translation>
    </message>
    <message>
        <source>TikZ per LaTeX (*.tex)</source>
        <translation>TikZ for LaTeX (*.tex)</translation>
    </message>
    <message>
        <source>In nero la figura base di ogni disegno.</source>
        <translation>In black the base figure of each drawing.</translation>
    </message>
    <message>
        <source>… 1 disegno precedente non mostrato</source>
        <translation>… 1 earlier drawing not shown</translation>
    </message>
    <message>
        <source>… %1 disegni precedenti non mostrati</source>
        <translation>… %1 earlier drawings not shown</translation>
    </message>
    <message>
        <source>Rapporto altezza/larghezza dello schermo (Incr): %1</source>
        <translation>Screen height/width ratio (Incr): %1</translation>
    </message>
    <message>
        <source>L&apos;immagine non è stata salvata: i file «.%1» non si possono scrivere; scegliere un nome che finisca in %2.</source>
        <translation>The image was not saved: “.%1” files cannot be written; choose a name ending in %2.</translation>
    </message>
    <message>
        <source>la figura ha troppi punti per TikZ (%1, più dei %2 che LaTeX tiene in una figura): salvarla come PDF o SVG, o con meno disegni.</source>
        <translation>the figure has too many points for TikZ (%1, more than the %2 LaTeX holds in a figure): save it as PDF or SVG, or with fewer drawings.</translation>
    </message>
    <message>
        <source>L&apos;immagine non è stata salvata: %1</source>
        <translation>The image was not saved: %1</translation>
    </message>
    <message>
        <source>il file non si può aprire per disegnarvi la figura.</source>
        <translation>the file cannot be opened to draw the figure in it.</translation>
    </message>
    <message>
        <source>cono-assonometria: «%1»: %2</source>
        <translation>cono-assonometria: “%1”: %2</translation>
    </message>
    <message>
        <source>In nero la figura base di ogni disegno; assi del disegno %1.</source>
        <translation>In black the base figure of each drawing; axes of drawing %1.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>una cartella</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>una pipe (FIFO)</source>
        <translation>a pipe (FIFO)</translation>
    </message>
    <message>
        <source>un dispositivo</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>un socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>un file</source>
        <translation>a file</translation>
    </message>
    <message>
        <source>un nome che non esiste</source>
        <translation>a name that does not exist</translation>
    </message>
    <message>
        <source>il file non esiste.</source>
        <translation>the file does not exist.</translation>
    </message>
    <message>
        <source>il file non si può leggere.</source>
        <translation>the file cannot be read.</translation>
    </message>
    <message>
        <source>non è un file ma %1.</source>
        <translation>it is not a file but %1.</translation>
    </message>
    <message>
        <source>è un collegamento simbolico che non porta a nessun file: i collegamenti formano un ciclo.</source>
        <translation>it is a symbolic link that leads to no file: the links form a loop.</translation>
    </message>
    <message>
        <source>il nome è troppo lungo.</source>
        <translation>the name is too long.</translation>
    </message>
    <message>
        <source>è un collegamento di un altro utente in una cartella condivisa: per sicurezza non lo si segue.</source>
        <translation>it is another user&apos;s link in a shared folder: for safety it is not followed.</translation>
    </message>
    <message>
        <source>è un collegamento a «%1», che non esiste.</source>
        <translation>it is a link to “%1”, which does not exist.</translation>
    </message>
    <message>
        <source>il file è più grande di %1 byte.</source>
        <translation>the file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>«%1» è una cartella: scegliere il nome di un file.</source>
        <translation>“%1” is a folder: choose a file&apos;s name.</translation>
    </message>
    <message>
        <source>«%1» è %2%3: scegliere il nome di un file.</source>
        <translation>“%1” is %2%3: choose a file&apos;s name.</translation>
    </message>
    <message>
        <source>un collegamento a </source>
        <translation>a link to </translation>
    </message>
    <message>
        <source>la cartella «%1» non esiste.</source>
        <translation>the folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>non si può scrivere nella cartella «%1».</source>
        <translation>the folder “%1” cannot be written to.</translation>
    </message>
    <message>
        <source>il nome «%1» è troppo lungo.</source>
        <translation>the name “%1” is too long.</translation>
    </message>
    <message>
        <source>non si può sostituire il file «%1».</source>
        <translation>the file “%1” cannot be replaced.</translation>
    </message>
    <message>
        <source>non si può creare il file «%1».</source>
        <translation>the file “%1” cannot be created.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento simbolico che non porta a nessun file: i collegamenti formano un ciclo.</source>
        <translation>“%1” is a symbolic link that leads to no file: the links form a loop.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento di un altro utente in una cartella condivisa: per sicurezza non lo si segue.</source>
        <translation>“%1” is another user&apos;s link in a shared folder: for safety it is not followed.</translation>
    </message>
    <message>
        <source>errore di scrittura (il disco potrebbe essere pieno).</source>
        <translation>write error (the disk may be full).</translation>
    </message>
    <message>
        <source>il nome del file non è scritto in UTF-8 e il programma non lo può aprire: rinominare il file, per esempio nel gestore dei file.</source>
        <translation>the file&apos;s name is not written in UTF-8 and the program cannot open it: rename the file, for example in the file manager.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Impostare la risoluzione SCHERMO</source>
        <translation>Set the SCREEN resolution</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Parametro q non è un numero</source>
        <translation>Parameter q is not a number</translation>
    </message>
    <message>
        <source>Parametro m non è un numero</source>
        <translation>Parameter m is not a number</translation>
    </message>
    <message>
        <source>Parametro p non è un numero</source>
        <translation>Parameter p is not a number</translation>
    </message>
    <message>
        <source>Angolo alfa non è un numero</source>
        <translation>Angle alpha is not a number</translation>
    </message>
    <message>
        <source>Angolo beta non è un numero</source>
        <translation>Angle beta is not a number</translation>
    </message>
    <message>
        <source> Manca la Scelta della Figura</source>
        <translation> The Choice of Figure is missing</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Lezione di cono-assonometria (*.cono)</source>
        <translation>cono-assonometria lesson (*.cono)</translation>
    </message>
    <message>
        <source>disegno: </source>
        <translation>drawing: </translation>
    </message>
    <message>
        <source>Salva immagine</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Salvataggio dell&apos;immagine...</source>
        <translation>Saving the image...</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Stampa (come immagine a punti: troppi disegni per stamparli punto per punto)</source>
        <translation>Print (as a dot image: too many drawings to print them point by point)</translation>
    </message>
    <message>
        <source>La stampa non è riuscita.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Apri lezione</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Tutti i file (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Salva lezione</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Salva il foglio di lavoro</source>
        <translation>Save the worksheet</translation>
    </message>
    <message>
        <source>soluzioni.pdf</source>
        <translation>solutions.pdf</translation>
    </message>
    <message>
        <source>foglio di lavoro.pdf</source>
        <translation>worksheet.pdf</translation>
    </message>
    <message>
        <source>Foglio di lavoro</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>Stampa il foglio di lavoro</source>
        <translation>Print the worksheet</translation>
    </message>
    <message>
        <source>Apertura della lezione...</source>
        <translation>Opening the lesson...</translation>
    </message>
    <message>
        <source>Lezioni recenti</source>
        <translation>Recent lessons</translation>
    </message>
    <message>
        <source>Le ultime lezioni aperte o salvate</source>
        <translation>The lessons opened or saved last</translation>
    </message>
    <message>
        <source>(nessuna)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>rotazione</source>
        <translation>turn</translation>
    </message>
    <message>
        <source>apertura di «%1»</source>
        <translation>opening of “%1”</translation>
    </message>
    <message>
        <source>cancellazione</source>
        <translation>clearing</translation>
    </message>
    <message>
        <source>vista isometrica</source>
        <translation>isometric view</translation>
    </message>
    <message>
        <source>vista monometrica</source>
        <translation>monometric view</translation>
    </message>
    <message>
        <source>vista cavaliera militare</source>
        <translation>military oblique view</translation>
    </message>
    <message>
        <source>vista cavaliera frontale</source>
        <translation>cavalier oblique view</translation>
    </message>
    <message>
        <source>presentazione dei passi da soli</source>
        <translation>presentation of the steps alone</translation>
    </message>
    <message>
        <source>presentazione dei passi sui precedenti</source>
        <translation>presentation of the steps over the earlier ones</translation>
    </message>
    <message>
        <source>riapertura dell&apos;ultima lezione</source>
        <translation>reopening of the last lesson</translation>
    </message>
    <message>
        <source>titolo</source>
        <translation>title</translation>
    </message>
    <message>
        <source>testo del passo %1</source>
        <translation>text of step %1</translation>
    </message>
    <message>
        <source>spostamento in giù del passo %1</source>
        <translation>step %1 moved down</translation>
    </message>
    <message>
        <source>spostamento in su del passo %1</source>
        <translation>step %1 moved up</translation>
    </message>
    <message>
        <source>rimozione del passo %1</source>
        <translation>removal of step %1</translation>
    </message>
    <message>
        <source>sezione</source>
        <translation>section</translation>
    </message>
    <message>
        <source>sezione tolta</source>
        <translation>section removed</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>Per calibrare l&apos; impostazione corretta della risoluzione dello SCHERMO</source>
        <translation>To calibrate the correct setting of the SCREEN resolution</translation>
    </message>
    <message>
        <source>Rapporto altezza/larghezza dello schermo</source>
        <translation>Screen height/width ratio</translation>
    </message>
    <message>
        <source>Spostare la barra finché la figura di prova risulta una circonferenza</source>
        <translation>Move the bar until the test figure is a circle</translation>
    </message>
    <message>
        <source>KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA</source>
        <translation>CLICK  on the scroll bar until the figure  is a CIRCLE</translation>
    </message>
    <message>
        <source>Rapporto altezza/larghezza impostato</source>
        <translation>Height/width ratio set</translation>
    </message>
    <message>
        <source>OK - continua</source>
        <translation>OK - continue</translation>
    </message>
    <message>
        <source>ESCI</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>Calibrazione dello schermo</source>
        <translation>Screen calibration</translation>
    </message>
    <message>
        <source>Ellisse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Iperbole</source>
        <translation>Hyperbola</translation>
    </message>
    <message>
        <source>Parabola</source>
        <translation>Parabola</translation>
    </message>
    <message>
        <source>IMPOSTARE I VALORI DELLE COSTANTI</source>
        <translation>SET THE VALUES OF THE CONSTANTS</translation>
    </message>
    <message>
        <source>Valori PROSPETTICI solo ASSONOMETRICI</source>
        <translation>PERSPECTIVE values AXONOMETRIC only</translation>
    </message>
    <message>
        <source>Angolo (alfa) in gradi- longitudine dell&apos;osservatore </source>
        <translation>Angle (alpha) in degrees- observer&apos;s longitude </translation>
    </message>
    <message>
        <source>Angolo (beta) in gradi- latitudine dell&apos;osservatore</source>
        <translation>Angle (beta) in degrees- observer&apos;s latitude</translation>
    </message>
    <message>
        <source>Scelta della Figura</source>
        <translation>Choice of Figure</translation>
    </message>
    <message>
        <source>Parametro (q)  asse x</source>
        <translation>Parameter (q)  x axis</translation>
    </message>
    <message>
        <source>Parametro Parabola</source>
        <translation>Parabola parameter</translation>
    </message>
    <message>
        <source>Parametro (m)  asse y</source>
        <translation>Parameter (m)  y axis</translation>
    </message>
    <message>
        <source>Parametro (p)  asse z</source>
        <translation>Parameter (p)  z axis</translation>
    </message>
    <message>
        <source>         AVANTI           (attendere)</source>
        <translation>         NEXT                         (please wait)</translation>
    </message>
    <message>
        <source>Nota sui parametri</source>
        <translation>Note on the parameters</translation>
    </message>
    <message>
        <source>Come usare i valori: gli angoli 45 e 45 si lasciano di norma e si possono variare per migliorare la prospettiva; costanti da provare: 30-15-30 e 30-15-0; p è l&apos;altezza Z</source>
        <translation>How to use the values: the angles 45 and 45 are normally left as they are and can be varied to improve the perspective; constants to try: 30-15-30 and 30-15-0; p is the height Z</translation>
    </message>
    <message>
        <source>Impostazione della figura, dei parametri e degli angoli</source>
        <translation>Setting the figure, the parameters and the angles</translation>
    </message>
    <message>
        <source>RIPRENDI</source>
        <translation>RESUME</translation>
    </message>
    <message>
        <source>Cancella e riprendi</source>
        <translation>Clear and resume</translation>
    </message>
    <message>
        <source>Isometrica (alfa 30°, beta 30°)</source>
        <translation>Isometric (alpha 30°, beta 30°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in assonometria isometrica: gli assi a 120° fra loro</source>
        <translation>Turns the last drawing to isometric axonometry: the axes at 120° to each other</translation>
    </message>
    <message>
        <source>Monometrica (alfa 45°, beta 45°)</source>
        <translation>Monometric (alpha 45°, beta 45°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in assonometria monometrica: x e y ad angolo retto, a 45°</source>
        <translation>Turns the last drawing to monometric axonometry: x and y at right angles, at 45°</translation>
    </message>
    <message>
        <source>Cavaliera militare (alfa 30°, beta 60°)</source>
        <translation>Military oblique (alpha 30°, beta 60°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in cavaliera militare: x e y ad angolo retto, a 30° e 60°</source>
        <translation>Turns the last drawing to military oblique projection: x and y at right angles, at 30° and 60°</translation>
    </message>
    <message>
        <source>Cavaliera frontale (alfa 0°, beta 45°)</source>
        <translation>Cavalier oblique (alpha 0°, beta 45°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in cavaliera frontale: x orizzontale, y a 45°</source>
        <translation>Turns the last drawing to cavalier oblique projection: x horizontal, y at 45°</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Annulla l&apos;ultimo passo: un disegno, una cancellazione, una lezione aperta</source>
        <translation>Undoes the last step: a drawing, a clearing, a lesson opened</translation>
    </message>
    <message>
        <source>Ripeti</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ripete il passo appena annullato</source>
        <translation>Redoes the step just undone</translation>
    </message>
    <message>
        <source>Apri lezione...</source>
        <translation>Open lesson...</translation>
    </message>
    <message>
        <source>Apre una lezione salvata al posto dei disegni</source>
        <translation>Opens a saved lesson in place of the drawings</translation>
    </message>
    <message>
        <source>Copia immagine</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Copia il disegno negli appunti come immagine</source>
        <translation>Copies the drawing to the clipboard as an image</translation>
    </message>
    <message>
        <source>Salva il disegno in un file PNG, SVG o PDF</source>
        <translation>Saves the drawing in a PNG, SVG or PDF file</translation>
    </message>
    <message>
        <source>Stampa...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Stampa il disegno su una pagina con la legenda</source>
        <translation>Prints the drawing on a page with the legend</translation>
    </message>
    <message>
        <source>Mostra legenda</source>
        <translation>Show legend</translation>
    </message>
    <message>
        <source>Mostra i colori dei disegni con le figure e i loro valori</source>
        <translation>Shows the drawings&apos; colours with their figures and values</translation>
    </message>
    <message>
        <source>Mostra gli assi x, y, z</source>
        <translation>Show the x, y, z axes</translation>
    </message>
    <message>
        <source>Mostra con frecce le direzioni degli assi x, y e z del modello, con i loro nomi</source>
        <translation>Shows with arrows the directions of the model&apos;s x, y and z axes, with their names</translation>
    </message>
    <message>
        <source>Vista</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Le assonometrie dei libri di scuola per l&apos;ultimo disegno</source>
        <translation>The school books&apos; axonometries for the last drawing</translation>
    </message>
    <message>
        <source>Disegno del tronco di cono in assonometria</source>
        <translation>Drawing of the truncated cone in axonometry</translation>
    </message>
    <message>
        <source>Introduzione</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>Documento introduttivo: il cono in assonometria, le coordinate di un suo punto, la figura base (ellisse, iperbole o parabola, segnata in nero) e l&apos;intervallo dell&apos;angolo che ne fa un tronco di cono</source>
        <translation>Introductory document: the cone in axonometry, the coordinates of one of its points, the base figure (ellipse, hyperbola or parabola, marked in black) and the range of the angle that makes it a truncated cone</translation>
    </message>
    <message>
        <source>AVANTI</source>
        <translation>NEXT</translation>
    </message>
    <message>
        <source>Finestra iniziale: introduzione al programma</source>
        <translation>Start window: introduction to the program</translation>
    </message>
    <message>
        <source>Presenta la lezione</source>
        <translation>Present the lesson</translation>
    </message>
    <message>
        <source>Mostra la lezione a tutto schermo, un passo alla volta, per la classe</source>
        <translation>Shows the lesson full screen, one step at a time, for the class</translation>
    </message>
    <message>
        <source>Presenta ogni passo da solo</source>
        <translation>Present each step alone</translation>
    </message>
    <message>
        <source>Nella presentazione ogni passo mostra solo il suo disegno, non anche quelli prima</source>
        <translation>In the presentation each step shows only its own drawing, not the earlier ones too</translation>
    </message>
    <message>
        <source>Foglio di lavoro...</source>
        <translation>Worksheet...</translation>
    </message>
    <message>
        <source>Salva o stampa un foglio A4 con le figure della lezione, le didascalie, gli esercizi e le righe per le risposte</source>
        <translation>Saves or prints an A4 sheet with the lesson&apos;s figures, captions, exercises and lines for the answers</translation>
    </message>
    <message>
        <source>Riapri l&apos;ultima lezione</source>
        <translation>Reopen the last lesson</translation>
    </message>
    <message>
        <source>Riapre la lezione com&apos;era alla fine dell&apos;ultima volta, anche dopo un&apos;interruzione</source>
        <translation>Reopens the lesson as it was at the end of the last time, even after an interruption</translation>
    </message>
    <message>
        <source>Salva lezione</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Salva i disegni, la legenda e i testi nel file della lezione</source>
        <translation>Saves the drawings, the legend and the texts in the lesson&apos;s file</translation>
    </message>
    <message>
        <source>Salva lezione con nome...</source>
        <translation>Save lesson as...</translation>
    </message>
    <message>
        <source>Salva la lezione in un file di lezione nuovo</source>
        <translation>Saves the lesson in a new lesson file</translation>
    </message>
    <message>
        <source>Lezione...</source>
        <translation>Lesson...</translation>
    </message>
    <message>
        <source>Il titolo della lezione, le didascalie e gli esercizi dei passi, il loro ordine</source>
        <translation>The lesson&apos;s title, the steps&apos; captions and exercises, their order</translation>
    </message>
    <message>
        <source>Esporta immagine...</source>
        <translation>Export image...</translation>
    </message>
    <message>
        <source>Gira tutta la scena</source>
        <translation>Turn the whole scene</translation>
    </message>
    <message>
        <source>Il trascinamento, la Vista e Ctrl con le frecce girano insieme tutti i disegni</source>
        <translation>Dragging, the View and Ctrl with the arrows turn every drawing together</translation>
    </message>
    <message>
        <source>Assi con scala</source>
        <translation>Axes with a scale</translation>
    </message>
    <message>
        <source>Mostra gli assi x, y, z del modello con le tacche e i numeri</source>
        <translation>Shows the model&apos;s x, y, z axes with their ticks and numbers</translation>
    </message>
    <message>
        <source>Nascondi gli assi di ogni disegno</source>
        <translation>Hide each drawing&apos;s axes</translation>
    </message>
    <message>
        <source>Con gli assi con scala, non disegna le tre linee degli assi di ogni disegno</source>
        <translation>With the axes with a scale, leaves out each drawing&apos;s three axis lines</translation>
    </message>
    <message>
        <source>Mostra le equazioni</source>
        <translation>Show the equations</translation>
    </message>
    <message>
        <source>Aggiunge a ogni riga della legenda l&apos;equazione della conica di base</source>
        <translation>Adds to each row of the legend the equation of its base conic</translation>
    </message>
    <message>
        <source>Mostra anche le equazioni dei coni</source>
        <translation>Show the cones&apos; equations too</translation>
    </message>
    <message>
        <source>Aggiunge a ogni riga della legenda anche l&apos;equazione del cono</source>
        <translation>Adds to each row of the legend the equation of its cone too</translation>
    </message>
    <message>
        <source>Scena</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>La scena intera: girarla tutta insieme, gli assi con scala, le equazioni</source>
        <translation>The whole scene: turning it all together, the axes with a scale, the equations</translation>
    </message>
    <message>
        <source>Sezione...</source>
        <translation>Section...</translation>
    </message>
    <message>
        <source>Taglia il cono dell&apos;ultimo disegno con un piano inclinato e ne nomina la conica</source>
        <translation>Cuts the last drawing&apos;s cone with a tilted plane and names its conic</translation>
    </message>
    <message>
        <source>Regola i valori</source>
        <translation>Adjust the values</translation>
    </message>
    <message>
        <source>Mostra accanto al disegno un cursore e un numero per q, m, p, alfa e beta dell&apos;ultimo disegno</source>
        <translation>Shows beside the drawing a slider and a number for the last drawing&apos;s q, m, p, alpha and beta</translation>
    </message>
    <message>
        <source>Anima...</source>
        <translation>Animate...</translation>
    </message>
    <message>
        <source>Fa variare un valore dell&apos;ultimo disegno e mostra o salva l&apos;animazione</source>
        <translation>Runs a value of the last drawing through a range and shows or saves the animation</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>riga %1, colonna %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1: un numero non è un numero finito o non è scritto come JSON lo scrive.</source>
        <translation>%1: a number is not a finite number or is not written as JSON writes it.</translation>
    </message>
    <message>
        <source>%1: c&apos;è altro testo dopo la fine della lezione.</source>
        <translation>%1: there is more text after the end of the lesson.</translation>
    </message>
    <message>
        <source>%1: il testo non è in UTF-8.</source>
        <translation>%1: the text is not in UTF-8.</translation>
    </message>
    <message>
        <source>il file si interrompe prima della fine della lezione (è troncato?).</source>
        <translation>the file stops before the end of the lesson (is it truncated?).</translation>
    </message>
    <message>
        <source>%1: il testo non è JSON valido.</source>
        <translation>%1: the text is not valid JSON.</translation>
    </message>
    <message>
        <source>un numero</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>un testo</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>true o false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>%1 non è un testo.</source>
        <translation>%1 is not a text.</translation>
    </message>
    <message>
        <source>%1 contiene il carattere nullo (\u0000), che un testo non può avere.</source>
        <translation>%1 holds the null character (\u0000), which a text cannot have.</translation>
    </message>
    <message>
        <source>%1 contiene un \u%2 spaiato, che da solo non è un carattere.</source>
        <translation>%1 holds an unpaired \u%2, which alone is not a character.</translation>
    </message>
    <message>
        <source>%1 ha %2 caratteri, più dei %3 che può avere.</source>
        <translation>%1 has %2 characters, more than the %3 it can have.</translation>
    </message>
    <message>
        <source>disegno %1: </source>
        <translation>drawing %1: </translation>
    </message>
    <message>
        <source>non è un oggetto JSON ({ ... }).</source>
        <translation>it is not a JSON object ({ ... }).</translation>
    </message>
    <message>
        <source>manca %1.</source>
        <translation>%1 is missing.</translation>
    </message>
    <message>
        <source>la figura «%1» non è Ellisse, Iperbole o Parabola.</source>
        <translation>the figure “%1” is not Ellisse, Iperbole or Parabola.</translation>
    </message>
    <message>
        <source>%1 non è un numero.</source>
        <translation>%1 is not a number.</translation>
    </message>
    <message>
        <source>%1 non è un numero finito.</source>
        <translation>%1 is not a finite number.</translation>
    </message>
    <message>
        <source>%1 non è un numero intero.</source>
        <translation>%1 is not a whole number.</translation>
    </message>
    <message>
        <source>il colore %1 è fuori dalla tavolozza (da 0 a %2).</source>
        <translation>the colour %1 is outside the palette (0 to %2).</translation>
    </message>
    <message>
        <source>%1: %2 non è true o false.</source>
        <translation>%1: %2 is not true or false.</translation>
    </message>
    <message>
        <source>non è una lezione di cono-assonometria (%1 non è &quot;%2&quot;).</source>
        <translation>it is not a cono-assonometria lesson (%1 is not &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>%1 non è un numero intero da 1 in su.</source>
        <translation>%1 is not a whole number from 1 up.</translation>
    </message>
    <message>
        <source>è scritta nella versione %1 del formato delle lezioni, più recente della %2 che questo programma sa leggere: serve un programma più recente.</source>
        <translation>it is written in version %1 of the lesson format, newer than the %2 this program can read: a newer program is needed.</translation>
    </message>
    <message>
        <source>%1 non è un oggetto JSON ({ ... }).</source>
        <translation>%1 is not a JSON object ({ ... }).</translation>
    </message>
    <message>
        <source>%1 non è un elenco ([ ... ]).</source>
        <translation>%1 is not a list ([ ... ]).</translation>
    </message>
    <message>
        <source>ha %1 disegni, più dei %2 che il programma può tenere.</source>
        <translation>it has %1 drawings, more than the %2 the program can hold.</translation>
    </message>
    <message>
        <source>La lezione «%1» non si può aprire: </source>
        <translation>The lesson “%1” cannot be opened: </translation>
    </message>
    <message>
        <source>La lezione non è stata salvata: %1</source>
        <translation>The lesson was not saved: %1</translation>
    </message>
    <message>
        <source>il file è più grande di %1 MB: non è una lezione.</source>
        <translation>the file is larger than %1 MB: it is not a lesson.</translation>
    </message>
    <message>
        <source>il file è vuoto.</source>
        <translation>the file is empty.</translation>
    </message>
    <message>
        <source>%1: oggetti ed elenchi annidati più di %2 livelli, più di quanti una lezione ne possa avere.</source>
        <translation>%1: objects and lists nested more than %2 levels deep, more than a lesson can have.</translation>
    </message>
    <message>
        <source>non è una lezione: il testo è un solo valore JSON (%1), non un oggetto ({ ... }).</source>
        <translation>it is not a lesson: the text is a single JSON value (%1), not an object ({ ... }).</translation>
    </message>
    <message>
        <source>non è una lezione: il testo non è un oggetto JSON ({ ... }).</source>
        <translation>it is not a lesson: the text is not a JSON object ({ ... }).</translation>
    </message>
    <message>
        <source>%1: la chiave «%2» compare due volte nello stesso oggetto.</source>
        <translation>%1: the key “%2” appears twice in the same object.</translation>
    </message>
    <message>
        <source>con i suoi testi sarebbe un file più grande di %1 MB, che non si potrebbe riaprire.</source>
        <translation>with its texts it would be a file larger than %1 MB, which could not be opened again.</translation>
    </message>
    <message>
        <source>%1: %2 non è un numero da −%3 a %3.</source>
        <translation>%1: %2 is not a number from −%3 to %3.</translation>
    </message>
    <message>
        <source>%1: %2 non è &quot;y&quot; o &quot;x&quot;.</source>
        <translation>%1: %2 is not &quot;y&quot; or &quot;x&quot;.</translation>
    </message>
</context>
<context>
    <name>LessonDialog</name>
    <message>
        <source>&amp;Su</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Giù</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>&amp;Rimuovi</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Lezione</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>I disegni della lezione, nell&apos;ordine in cui si mostrano</source>
        <translation>The lesson&apos;s drawings, in the order they are shown</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Titolo:</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>&amp;Passi:</source>
        <translation>&amp;Steps:</translation>
    </message>
    <message>
        <source>&amp;Didascalia:</source>
        <translation>&amp;Caption:</translation>
    </message>
    <message>
        <source>&amp;Esercizio:</source>
        <translation>&amp;Exercise:</translation>
    </message>
</context>
<context>
    <name>LessonDocument</name>
    <message>
        <source>La lezione «%1» non c&apos;è più: è tolta dalle lezioni recenti.</source>
        <translation>The lesson “%1” is no longer there: it is taken off the recent lessons.</translation>
    </message>
    <message>
        <source>Non c&apos;è un&apos;ultima lezione da riaprire.</source>
        <translation>There is no last lesson to reopen.</translation>
    </message>
    <message>
        <source>La lezione è troppo grande per tenerla da parte.</source>
        <translation>The lesson is too large to be kept.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>Section</name>
    <message>
        <source>ellisse</source>
        <translation>ellipse</translation>
    </message>
    <message>
        <source>circonferenza</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>parabola</source>
        <translation>parabola</translation>
    </message>
    <message>
        <source>iperbole</source>
        <translation>hyperbola</translation>
    </message>
    <message>
        <source>un punto</source>
        <translation>a point</translation>
    </message>
    <message>
        <source>una retta</source>
        <translation>a line</translation>
    </message>
    <message>
        <source>due rette</source>
        <translation>two lines</translation>
    </message>
    <message>
        <source>Sezione  h = %1  θ = %2°  asse %3</source>
        <translation>Section  h = %1  θ = %2°  axis %3</translation>
    </message>
    <message>
        <source>%1  e = %2</source>
        <translation>%1  e = %2</translation>
    </message>
    <message>
        <source>Sezione</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Quota h del piano sull&apos;asse z:</source>
        <translation>Height h of the plane on the z axis:</translation>
    </message>
    <message>
        <source>Inclinazione θ:</source>
        <translation>Tilt θ:</translation>
    </message>
    <message>
        <source>intorno a una parallela all&apos;asse y</source>
        <translation>about a parallel to the y axis</translation>
    </message>
    <message>
        <source>intorno a una parallela all&apos;asse x</source>
        <translation>about a parallel to the x axis</translation>
    </message>
    <message>
        <source>Asse della rotazione:</source>
        <translation>Axis of the tilt:</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Togli la sezione</source>
        <translation>Remove the section</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Figura %1.</source>
        <translation>Figure %1.</translation>
    </message>
    <message>
        <source>Il foglio di lavoro non è stato salvato: %1</source>
        <translation>The worksheet was not saved: %1</translation>
    </message>
    <message>
        <source>%1 (soluzioni)</source>
        <translation>%1 (solutions)</translation>
    </message>
    <message>
        <source>la pagina non si è potuta disegnare.</source>
        <translation>the page could not be drawn.</translation>
    </message>
</context>
<context>
    <name>presentation::PresentationWindow</name>
    <message>
        <source>Presenta la lezione</source>
        <translation>Present the lesson</translation>
    </message>
    <message>
        <source>Punti più spessi</source>
        <translation>Thicker dots</translation>
    </message>
    <message>
        <source>Esci dalla presentazione</source>
        <translation>Leave the presentation</translation>
    </message>
</context>
</TS>
