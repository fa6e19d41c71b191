/* Runs a firmware for an ATmega328P under simavr with an HD44780 display of
 * 16x2 wired as hd44780.h says, and each time the firmware blinks pin 13
 * prints the display's character memory: eight lines "k: r0 ... r7", the rows
 * of character k in decimal, and an empty line, into the file OUTPUT
 * (simavr and its part chatter on standard output).
 *
 *   simulate FIRMWARE.elf OUTPUT */
#include <stdio.h>
#include <string.h>

#include <avr_ioport.h>
#include <hd44780.h>
#include <sim_avr.h>
#include <sim_elf.h>

/* Where simavr's part keeps CGRAM address 0 in its vram (in Debian's 1.6
 * build; its header's comment says 80). */
enum { CGRAM = 64 };

static FILE *out;

static void print_characters(struct avr_irq_t *irq, uint32_t value, void *param)
{
    const hd44780_t *lcd = param;
    (void)irq;
    if (!value)
        return;
    for (int k = 0; k < 8; ++k) {
        fprintf(out, "%d:", k);
        for (int row = 0; row < 8; ++row)
            fprintf(out, " %d", lcd->vram[CGRAM + 8 * k + row]);
        fprintf(out, "\n");
    }
    fprintf(out, "\n");
}

static void wire(avr_t *avr, char port, int pin, avr_irq_t *to)
{
    avr_connect_irq(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), pin), to);
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: simulate FIRMWARE.elf OUTPUT\n");
        return 2;
    }
    out = fopen(argv[2], "w");
    if (!out) {
        perror(argv[2]);
        return 2;
    }
    elf_firmware_t firmware;
    memset(&firmware, 0, sizeof firmware);
    if (elf_read_firmware(argv[1], &firmware) != 0) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    avr_t *avr = avr_make_mcu_by_name("atmega328p");
    if (!avr)
        return 2;
    avr_init(avr);
    firmware.frequency = 16000000;
    avr_load_firmware(avr, &firmware);

    hd44780_t lcd;
    hd44780_init(avr, &lcd, 16, 2);
    wire(avr, 'B', 4, lcd.irq + IRQ_HD44780_RS);
    wire(avr, 'B', 3, lcd.irq + IRQ_HD44780_E);
    wire(avr, 'D', 5, lcd.irq + IRQ_HD44780_D4);
    wire(avr, 'D', 4, lcd.irq + IRQ_HD44780_D5);
    wire(avr, 'D', 3, lcd.irq + IRQ_HD44780_D6);
    wire(avr, 'D', 2, lcd.irq + IRQ_HD44780_D7);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 5), print_characters, &lcd);

    int state;
    do
        state = avr_run(avr);
    while (state != cpu_Done && state != cpu_Crashed);
    fclose(out);
    if (state == cpu_Crashed) {
        fprintf(stderr, "the firmware crashed\n");
        return 1;
    }
    return 0;
}
